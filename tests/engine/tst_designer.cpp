// The layout designer: edits go into the report's own layout and survive a save and a load
// page for page; undo puts back every byte; the mouse and the keys move and resize items on
// the millimetre grid; the panel edits every selected item; leaving with changes asks; every
// kind of item can be added, previewed over sample rows and saved.

#include <QtTest>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "core/Clock.h"
#include "common/ScriptedMessages.h"
#include "engine/SampleData.h"
#include "engine/TemplateFormat.h"
#include "engine/Templates.h"
#include "engine/widgets/DesignerModel.h"
#include "engine/widgets/DesignerProperties.h"
#include "engine/widgets/DesignerRendering.h"
#include "engine/widgets/DesignerSampleRows.h"
#include "engine/widgets/DesignerScene.h"
#include "engine/widgets/DesignerView.h"
#include "engine/widgets/DesignerWindow.h"

using namespace velmar;
using namespace velmar::engine;

// Lets AlignMode and ItemType travel in a QVariant and serve as QTest data columns.
Q_DECLARE_METATYPE(velmar::engine::AlignMode)
Q_DECLARE_METATYPE(velmar::engine::ItemType)

namespace {

// Lays out the layout over 120 sample commitments, with their elements as a second source named
// elementos, at a fixed now. Two renders of one layout can therefore be compared dump for dump.
Document renderSample(const Layout& layout)
{
    auto commitments = sampleCommitments(120);
    auto elements = sampleElements(*commitments);
    DataSources sources(commitments.get());
    sources.add("elementos", elements.get());
    RenderOptions options;
    options.now = QDateTime(QDate(2024, 3, 31), QTime(10, 0));
    return layOut(layout, sources, {}, options);
}

// Where an item first prints on the pages (its first primitive), page coordinates in mm.
QPointF printedAt(const Document& doc, const QString& item)
{
    // Pages are scanned in order, so the first page where the item appears wins; (-1, -1) means it
    // never printed.
    for (int page = 0; page < doc.pageCount(); ++page)
        for (const Primitive& p : doc.primitives(page))
            if (doc.sources[p.source].item == item) return QPointF(p.x, p.y);
    return QPointF(-1, -1);
}

// Allows 0.01 mm of tolerance for positions computed in doubles.
bool near(double a, double b) { return std::abs(a - b) < 0.01; }

// A viewport point over a scene point.
QPoint onScreen(DesignerView& view, QPointF scene)
{
    // QTest mouse events on the viewport take viewport coordinates, so a scene point is mapped
    // through the view's current zoom and scroll.
    return view.mapFromScene(scene);
}

QPointF itemCentre(DesignerScene& scene, const QString& name)
{
    // Takes the centre of the item's own rectangle, in scene coordinates, so a press there lands
    // on the item away from its corners.
    DesignerItemGraphic* g = scene.itemGraphic(name);
    return g->mapToScene(QRectF(QPointF(0, 0), g->geometry().size()).center());
}

void drag(DesignerView& view, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* viewport = view.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, modifiers, from);
    // The drag passes the midpoint before the end point, so the view gets more than one move
    // between press and release.
    QTest::mouseMove(viewport, from + (to - from) / 2);
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, to);
}

}  // namespace

class TestDesigner : public QObject {
    Q_OBJECT

private slots:
    // Fixes the clock for every case, so nothing rendered depends on the real current time.
    void initTestCase() { Clock::set(QDateTime(QDate(2024, 3, 31), QTime(10, 0))); }
    void editsSurviveSaveAndLoadPageForPage();
    void alignAndDistribute_data();
    void alignAndDistribute();
    void mouseMovesAnItemAndTheNextRunPrintsItThere();
    void mouseResizesItemsAndBands();
    void mouseDropsAnItemIntoAnotherBand();
    void keysMoveOnTheGridAsOneStep();
    void rubberBandAndPanelEditEverySelectedItem();
    void leavingWithUnsavedChanges_data();
    void leavingWithUnsavedChanges();
    void everyKindCanBeAddedPreviewedAndSaved_data();
    void everyKindCanBeAddedPreviewedAndSaved();
    void itemsAreDrawnAsTheyPrint();
    void previewShowsTheLayoutBeingEdited();

private:
    // A temporary directory for saved templates, shared by the cases; those that check whether a
    // file exists delete it first.
    QTemporaryDir dir_;
};

void TestDesigner::editsSurviveSaveAndLoadPageForPage()
{
    const Layout original = builtinLayout("sample");
    // A copy of the untouched layout, compared against once every edit has been undone.
    Layout layout = original;
    // The model edits the layout it is given in place, and that layout is what the checks below
    // read and render.
    DesignerModel model(layout);
    // Moves titulo 5 mm across and 1.5 mm down.
    model.moveItems({"titulo"}, 5, 1.5);
    model.editItems({"tituloCredor", "tituloValor"}, "Negrito", [](Item& i) { i.font.bold = false; i.font.size = 9; });
    // addItem returns the new item's generated name, which the next edit uses.
    const QString added = model.addItem(ItemType::Text, "colunas", QPointF(120, 1));
    model.editItems({added}, "Texto", [](Item& i) { i.text = "Elemento"; });
    model.deleteItems({"sistema"});
    model.editBand("detalhe", "Altura", [](Band& b) { b.height = 6; });
    PageSetup page = layout.page;
    page.orientation = Orientation::Landscape;
    page.margins.left = 10;
    model.setPage(page);
    QVERIFY(model.isModified());

    // The edits are in the report's own layout: that is what prints.
    const Document edited = renderSample(layout);
    // The new left margin of 10 plus the title's x, moved from 0 to 5.
    QVERIFY(near(printedAt(edited, "titulo").x(), 10 + 5));
    // The top margin 6.35, unchanged by landscape, plus the title's y of 18.5, plus the 1.5 mm
    // move.
    QVERIFY(near(printedAt(edited, "titulo").y(), 6.35 + 18.5 + 1.5));
    QVERIFY(edited.dump().contains("\"Elemento\""));
    // The deleted item no longer prints.
    QVERIFY(!edited.dump().contains("/sistema "));
    QCOMPARE(edited.page.orientation, Orientation::Landscape);

    const QString path = dir_.filePath("VELMAR_05.RTM");
    saveTemplateFile(layout, path);
    const TemplateLoad load = readTemplateFile(path);
    QCOMPARE(int(load.status), int(TemplateLoad::Status::Loaded));
    // The reloaded template renders the same dump, so none of the edits is lost in the file.
    QCOMPARE(renderSample(load.layout).dump(), edited.dump());

    // Undo puts back every byte of the layout; redo every edit.
    const int steps = model.undoStack()->count();
    // Seven edits give seven steps: move, bold and size, add, text, delete, band height and page.
    QCOMPARE(steps, 7);
    while (model.undoStack()->canUndo()) model.undoStack()->undo();
    // Undoing every step restores the layout to the same serialized bytes, and the model no longer
    // counts as modified.
    QCOMPARE(writeLayout(layout), writeLayout(original));
    QVERIFY(!model.isModified());
    while (model.undoStack()->canRedo()) model.undoStack()->redo();
    // Redoing every step gives back the layout that was saved.
    QCOMPARE(writeLayout(layout), writeLayout(load.layout));
}

void TestDesigner::alignAndDistribute_data()
{
    QTest::addColumn<QVariant>("mode");   // AlignMode, or Qt::Orientation to distribute
    QTest::addColumn<QString>("expected");   // "x,y,w,h" of b and c
    // a (10,5 20x4) is the first selected, b (40,8 10x6), c (80,20 30x4).
    QTest::newRow("left") << QVariant::fromValue(AlignMode::Left) << "10,8,10,6 10,20,30,4";
    // a is the reference. Its centre x of 20 puts b (width 10) at 15 and c (width 30) at 5.
    // Aligning right uses a's right edge at 30, giving 20 and 0.
    QTest::newRow("centre") << QVariant::fromValue(AlignMode::HCenter) << "15,8,10,6 5,20,30,4";
    QTest::newRow("right") << QVariant::fromValue(AlignMode::Right) << "20,8,10,6 0,20,30,4";
    QTest::newRow("top") << QVariant::fromValue(AlignMode::Top) << "40,5,10,6 80,5,30,4";
    // a's middle y is 7, so b (height 6) moves to 4 and c (height 4) to 5. For bottom, a's bottom
    // edge at 9 gives 3 and 5.
    QTest::newRow("middle") << QVariant::fromValue(AlignMode::VCenter) << "40,4,10,6 80,5,30,4";
    QTest::newRow("bottom") << QVariant::fromValue(AlignMode::Bottom) << "40,3,10,6 80,5,30,4";
    // Sizes are copied from a: width 20, or height 4.
    QTest::newRow("same width") << QVariant::fromValue(AlignMode::SameWidth) << "40,8,20,6 80,20,20,4";
    QTest::newRow("same height") << QVariant::fromValue(AlignMode::SameHeight) << "40,8,10,4 80,20,30,4";
    // Across: from 10 to 110, 60 mm of items, two gaps of 20.
    QTest::newRow("distribute across") << QVariant::fromValue(Qt::Horizontal) << "50,8,10,6 80,20,30,4";
    // Down: from 5 to 24, 14 mm of items, two gaps of 2.5.
    QTest::newRow("distribute down") << QVariant::fromValue(Qt::Vertical) << "40,11.5,10,6 80,20,30,4";
}

void TestDesigner::alignAndDistribute()
{
    QFETCH(QVariant, mode);
    QFETCH(QString, expected);
    Layout layout;
    Band band;
    band.name = "detalhe";
    band.height = 30;
    for (auto [name, r] : {std::pair{"a", QRectF(10, 5, 20, 4)}, {"b", QRectF(40, 8, 10, 6)}, {"c", QRectF(80, 20, 30, 4)}}) {
        Item item;
        item.name = name;
        item.x = r.x(), item.y = r.y(), item.width = r.width(), item.height = r.height();
        band.items.push_back(item);
    }
    // The three items sit in the detail band of an otherwise empty layout.
    layout.body.detail = band;
    DesignerModel model(layout);
    // A QVariant holding AlignMode selects align; any other value is read as an orientation to
    // distribute along.
    if (mode.userType() == qMetaTypeId<AlignMode>())
        model.align({"a", "b", "c"}, mode.value<AlignMode>());
    else
        model.distribute({"b", "a", "c"}, mode.value<Qt::Orientation>());
    QStringList got;
    for (const char* name : {"b", "c"}) {
        const Item* i = layout.findItem(name);
        got << QString("%1,%2,%3,%4").arg(i->x).arg(i->y).arg(i->width).arg(i->height);
    }
    QCOMPARE(got.join(' '), expected);
    // The whole group operation is one undo step.
    QCOMPARE(model.undoStack()->count(), 1);
}

void TestDesigner::mouseMovesAnItemAndTheNextRunPrintsItThere()
{
    const QString path = dir_.filePath("VELMAR_08.RTM");
    // Removed first so that only this case's save can create the file.
    QFile::remove(path);
    Layout layout = builtinLayout("sample");
    ScriptedMessages messages;
    DesignerOptions options;
    options.templateFile = path;
    // The save action writes to templateFile, which the next run reads below.
    options.saveAsTemplate = true;
    DesignerWindow window(layout, messages, options);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    DesignerView& view = window.view();
    view.setZoom(2.0);
    // The scene-to-viewport scale, used to turn millimetres into pixels.
    const double dotsPerMm = view.transform().m11();

    // Grab the title and drop it 12 mm right, 2.5 mm down: it lands on the grid.
    const QPointF from = itemCentre(window.scene(), "titulo");
    view.centerOn(from);
    const QPoint press = onScreen(view, from);
    // Pressing on the centre moves the item: x goes from 0 to 12 and y from 18.5 to 21, both whole
    // millimetres.
    drag(view, press, press + QPoint(qRound(12 * dotsPerMm), qRound(2.5 * dotsPerMm)));
    QCOMPARE(window.scene().selection(), QStringList{"titulo"});
    const Item* title = layout.findItem("titulo");
    QCOMPARE(title->x, 12.0);
    QCOMPARE(title->y, 21.0);
    QVERIFY(window.model().isModified());

    // Saving clears the modified state without showing any message box.
    window.saveAction->trigger();
    QVERIFY(!window.model().isModified());
    QVERIFY(messages.shown().isEmpty());
    window.reject();   // nothing unsaved: no question
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(!window.isVisible());

    // The next run reads the template and prints the title where it was dropped.
    const Layout next = layoutForReport("sample", path, nullptr);
    const QPointF at = printedAt(renderSample(next), "titulo");
    // The sample page origin of 6.35 plus the dropped x of 12 and y of 21.
    QVERIFY2(near(at.x(), 6.35 + 12) && near(at.y(), 6.35 + 21), qPrintable(QString("%1,%2").arg(at.x()).arg(at.y())));
}

void TestDesigner::mouseResizesItemsAndBands()
{
    Layout layout = builtinLayout("sample");
    ScriptedMessages messages;
    DesignerWindow window(layout, messages);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    DesignerView& view = window.view();
    view.setZoom(2.0);
    const double dotsPerMm = view.transform().m11();
    DesignerScene& scene = window.scene();

    // "anexo" (153.2, 4.5, 50 x 4.5): its bottom right handle dragged 8 mm left, 3 mm down.
    scene.setSelection({"anexo"});
    DesignerItemGraphic* annex = scene.itemGraphic("anexo");
    // The item's local point (50, 4.5), its width and height, maps to its bottom-right corner in
    // the scene.
    const QPointF corner = annex->mapToScene(QPointF(50, 4.5));
    view.centerOn(corner);
    const QPoint at = onScreen(view, corner);
    drag(view, at, at + QPoint(qRound(-8 * dotsPerMm), qRound(3 * dotsPerMm)));
    const Item* item = layout.findItem("anexo");
    QCOMPARE(item->x, 153.2);
    QCOMPARE(item->width, 203.0 - 8 - 153.2);   // the right edge lands on the grid: 195
    QCOMPARE(item->height, 12.0 - 4.5);         // the bottom edge too: 12

    // The column header band (6 mm) dragged by its bottom edge to 9 mm.
    const QRectF colunas = scene.bandGraphic("colunas")->area();
    const QPointF edge(colunas.left() + 2, colunas.bottom());
    view.centerOn(edge);
    const QPoint e = onScreen(view, edge);
    // The bottom edge of colunas is pulled 3 mm down, from 6 to 9 mm.
    drag(view, e, e + QPoint(0, qRound(3 * dotsPerMm)));
    QCOMPARE(layout.findBand("colunas")->height, 9.0);
    // Each drag is one undo step: one for the resize, one for the band height.
    QCOMPARE(window.model().undoStack()->count(), 2);
}

void TestDesigner::mouseDropsAnItemIntoAnotherBand()
{
    Layout layout = builtinLayout("sample");
    ScriptedMessages messages;
    DesignerWindow window(layout, messages);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    DesignerView& view = window.view();
    view.setZoom(2.0);
    DesignerScene& scene = window.scene();

    // "tituloValor" (170, 1 in the column header) dragged down into the detail band.
    const QPointF from = itemCentre(scene, "tituloValor");
    const QRectF detalhe = scene.bandGraphic("detalhe")->area();
    // 2 mm below the top of the detail band, straight down from the title's centre.
    const QPointF to(from.x(), detalhe.top() + 2);
    view.centerOn(from);
    drag(view, onScreen(view, from), onScreen(view, to));
    QCOMPARE(window.model().bandOf("tituloValor"), "detalhe");
    const Item* item = layout.findItem("tituloValor");
    QCOMPARE(item->x, 170.0);
    // In the new band the item's y is a whole, non-negative number of millimetres.
    QVERIFY(item->y >= 0 && item->y == std::round(item->y));
    QVERIFY(layOutWithSampleRows(layout, 3).dump().contains("detalhe/tituloValor text"));
    // One undo puts the item back into colunas at its old y of 1.
    window.undoAction->trigger();
    QCOMPARE(window.model().bandOf("tituloValor"), "colunas");
    QCOMPARE(layout.findItem("tituloValor")->y, 1.0);
}

void TestDesigner::keysMoveOnTheGridAsOneStep()
{
    Layout layout = builtinLayout("sample");
    ScriptedMessages messages;
    DesignerWindow window(layout, messages);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    DesignerView& view = window.view();
    view.setFocus();
    window.scene().setSelection({"anexo"});   // x 153.2, width 50
    // 153.2 is off the grid, so the first Right snaps to the next whole millimetre, 154, not
    // 154.2.
    QTest::keyClick(&view, Qt::Key_Right);
    QCOMPARE(layout.findItem("anexo")->x, 154.0);
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Left);
    QTest::keyClick(&view, Qt::Key_Down);
    // Right moves to 155 and Left back to 154; Down snaps y from 4.5 to 5.
    QCOMPARE(layout.findItem("anexo")->x, 155.0 - 1);
    QCOMPARE(layout.findItem("anexo")->y, 5.0);
    // Successive arrow moves merge into one undo step.
    QCOMPARE(window.model().undoStack()->count(), 1);   // one run of moves, one step
    // Control moves 0.1 mm without snapping: from 154 to 154.1.
    QTest::keyClick(&view, Qt::Key_Right, Qt::ControlModifier);
    QVERIFY(near(layout.findItem("anexo")->x, 154.1));
    // Shift with Left shrinks the width by 1 mm, from 50 to 49.
    QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(layout.findItem("anexo")->width, 49.0);
    // The fine move and the resize together add one step, so the two undos below return to 153.2,
    // 4.5.
    QCOMPARE(window.model().undoStack()->count(), 2);
    window.undoAction->trigger();
    window.undoAction->trigger();
    QCOMPARE(layout.findItem("anexo")->x, 153.2);
    QCOMPARE(layout.findItem("anexo")->y, 4.5);
    // Delete removes the selected item and empties the selection.
    QTest::keyClick(&view, Qt::Key_Delete);
    QVERIFY(!layout.findItem("anexo"));
    QVERIFY(window.scene().selection().isEmpty());
}

void TestDesigner::rubberBandAndPanelEditEverySelectedItem()
{
    Layout layout = builtinLayout("sample");
    ScriptedMessages messages;
    DesignerWindow window(layout, messages);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    DesignerView& view = window.view();
    view.setZoom(1.0);
    DesignerScene& scene = window.scene();

    // A rubber band from the bar above the column titles (the shading covers their strip)
    // down into the titles, from the left of "Credor" to past "Valor (R$)".
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QRectF colunas = scene.bandGraphic("colunas")->area();
    // The drag starts 1 mm above the band, 36.5 mm from its left edge, and ends 1.5 mm into the
    // band near its right edge.
    const QPointF start(colunas.left() + 36.5, colunas.top() - 1);
    const QPointF end(colunas.right() - 0.5, colunas.top() + 1.5);
    view.centerOn(start);
    drag(view, onScreen(view, start), onScreen(view, end));
    QStringList chosen = scene.selection();
    chosen.sort();
    // Along with the three titles, the box also catches the shading item fundoColunas.
    QCOMPARE(chosen, (QStringList{"fundoColunas", "tituloCredor", "tituloHistorico", "tituloValor"}));

    // The panel changes the texts among them in one step; the shading has no font.
    scene.setSelection({"tituloCredor", "tituloHistorico", "tituloValor"});
    DesignerProperties& panel = window.properties();
    // Each panel change applies to all three selected items at once.
    panel.sizeBox->setValue(11);
    panel.boldBox->setChecked(false);
    for (const char* name : {"tituloCredor", "tituloHistorico", "tituloValor"}) {
        QCOMPARE(layout.findItem(name)->font.size, 11.0);
        QVERIFY(!layout.findItem(name)->font.bold);
    }
    // Two steps: the size change and the bold change, each covering all three items.
    QCOMPARE(window.model().undoStack()->count(), 2);

    // A text typed in the panel is kept when the focus leaves it.
    scene.setSelection({"tituloCredor"});
    panel.textEdit->setFocus();
    panel.textEdit->setPlainText("Fornecedor");
    // Moving the focus to the view commits the typed text to the layout.
    view.setFocus();
    QCOMPARE(layout.findItem("tituloCredor")->text, "Fornecedor");
    // The x spin box moves the selected item directly.
    panel.x->setValue(40);
    QCOMPARE(layout.findItem("tituloCredor")->x, 40.0);
}

void TestDesigner::leavingWithUnsavedChanges_data()
{
    QTest::addColumn<int>("answer");       // button index, -1 closed
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");
    QTest::addColumn<double>("titleX");    // in the report's layout afterwards
    // Salvar writes the file and closes, keeping the moved x of 7. Descartar closes, writes
    // nothing and puts the title back at its original x of 0.
    QTest::newRow("Salvar") << 0 << true << true << 7.0;
    QTest::newRow("Descartar") << 1 << true << false << 0.0;
    // Cancelar, like closing the box, keeps the window open and the edit in place.
    QTest::newRow("Cancelar") << 2 << false << false << 7.0;
    QTest::newRow("box closed") << -1 << false << false << 7.0;
}

void TestDesigner::leavingWithUnsavedChanges()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    QFETCH(double, titleX);
    const QString path = dir_.filePath("VELMAR_E1.RTM");
    QFile::remove(path);
    Layout layout = builtinLayout("sample");
    ScriptedMessages messages;
    // The scripted box answers with a button index, or closes without choosing.
    if (answer >= 0) messages.answerChoice(answer);
    else messages.answerClose();
    DesignerOptions options;
    options.templateFile = path;
    options.saveAsTemplate = true;
    DesignerWindow window(layout, messages, options);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // An edit made through the model is enough to make leaving ask.
    window.model().moveItems({"titulo"}, 7, 0);

    // Escape starts leaving the window, which asks exactly once.
    QTest::keyClick(&window.view(), Qt::Key_Escape);
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().title, "ATENÇÃO");
    // \r separates the two lines of the question.
    QCOMPARE(messages.last().text, "O layout foi alterado.\rDeseja salvar as alterações?");
    QCOMPARE(messages.last().buttons, (QStringList{"&Salvar", "&Descartar", "&Cancelar"}));
    QVERIFY(messages.problems().isEmpty());
    QCOMPARE(!window.isVisible(), closes);
    QCOMPARE(QFileInfo::exists(path), written);
    QCOMPARE(layout.findItem("titulo")->x, titleX);
}

void TestDesigner::everyKindCanBeAddedPreviewedAndSaved_data()
{
    QTest::addColumn<ItemType>("type");
    QTest::addColumn<QString>("prints");   // a primitive kind of the dump, "" for none
    QTest::newRow("text") << ItemType::Text << "text";
    QTest::newRow("field") << ItemType::Field << "text";
    QTest::newRow("variable") << ItemType::Variable << "text";
    QTest::newRow("system") << ItemType::System << "text";
    QTest::newRow("memo") << ItemType::Memo << "text";
    QTest::newRow("line") << ItemType::Line << "line";
    QTest::newRow("rect") << ItemType::Rect << "rect";
    QTest::newRow("image") << ItemType::Image << "image";
    // A subreport prints no primitive of its own, so no kind is checked for it.
    QTest::newRow("subreport") << ItemType::SubReport << "";
}

void TestDesigner::everyKindCanBeAddedPreviewedAndSaved()
{
    QFETCH(ItemType, type);
    QFETCH(QString, prints);
    Layout layout = builtinLayout("sample");
    DesignerModel model(layout);
    // The new item goes into the detail band at (2, 0.5) mm.
    const QString name = model.addItem(type, "detalhe", QPointF(2, 0.5));
    QVERIFY(!name.isEmpty());
    QCOMPARE(model.bandOf(name), "detalhe");
    const Item added = *layout.findItem(name);
    QCOMPARE(added.type, type);

    // Over sample rows every field the layout names has values: the new field too.
    const Document doc = layOutWithSampleRows(layout, 12);
    QVERIFY(doc.pageCount() >= 1);
    const QString dump = doc.dump();
    if (!prints.isEmpty()) QVERIFY2(dump.contains(QString("detalhe/%1 %2 ").arg(name, prints)), qPrintable(name));
    // A newly added field also gets values from the sample rows, seen here as CAMPO 1.
    if (type == ItemType::Field) QVERIFY(dump.contains("\"CAMPO 1\""));
    // The layout's existing CREDOR field still prints its sample value.
    QVERIFY(dump.contains("\"CREDOR 1\""));

    const QString path = dir_.filePath("novo.RTM");
    saveTemplateFile(layout, path);
    const TemplateLoad load = readTemplateFile(path);
    QCOMPARE(load.layout.findItem(name)->type, type);
    // The reloaded layout renders the same dump, so the new kind survives the file format.
    QCOMPARE(layOutWithSampleRows(load.layout, 12).dump(), dump);
}

void TestDesigner::itemsAreDrawnAsTheyPrint()
{
    Layout layout = builtinLayout("sample");
    auto texts = [&](const char* name) {
        // designPicture draws one item on its own with the layout's default font.
        return designPicture(*layout.findItem(name), layout.defaultFont)->document.texts(1).join('|');
    };
    QCOMPARE(texts("tituloCredor"), "Credor");
    // A field is drawn as its field name in brackets; a sum shows Soma de and its field, and a
    // count shows just Contagem.
    QCOMPARE(texts("CREDOR"), "[CREDOR]");
    QCOMPARE(texts("totalUnidade"), "Soma de [VALOR]");
    QCOMPARE(texts("qtdUnidade"), "Contagem");
    // A right-aligned text ends at its box's right edge, as on the page.
    const Item& valor = *layout.findItem("tituloValor");
    const auto picture = designPicture(valor, layout.defaultFont);
    const Primitive p = picture->document.primitives(0).at(0);
    // The right-aligned text starts more than 10 mm into its box.
    QVERIFY(p.textX > p.x + 10);
    // The header's bold font is carried into the picture.
    QCOMPARE(picture->document.fonts.at(p.font).bold, true);
}

void TestDesigner::previewShowsTheLayoutBeingEdited()
{
    Layout layout = builtinLayout("sample");
    ScriptedMessages messages;
    QList<double> realTitleX;
    QList<std::shared_ptr<const Document>> shown;
    DesignerOptions options;
    // Records the title x each real-data preview receives, which shows that the preview is given
    // the edited layout.
    options.realData = [&](const Layout& edited) {
        realTitleX << edited.findItem("titulo")->x;
        return std::make_shared<const Document>(renderSample(edited));
    };
    // Collects every document handed to the preview instead of displaying it.
    options.showPreview = [&](std::shared_ptr<const Document> doc, const QString&) { shown << doc; };
    DesignerWindow window(layout, messages, options);
    // The window is never shown; both previews work from the model alone.
    window.model().moveItems({"titulo"}, 4, 0);
    window.previewWithRealData();
    window.previewWithSampleRows();
    // Only the real-data preview calls realData, and only once, with the title already moved to 4.
    QCOMPARE(realTitleX, QList<double>{4.0});
    QCOMPARE(shown.size(), 2);
    // Both previews print the moved title at the page origin 6.35 plus 4.
    QVERIFY(near(printedAt(*shown[0], "titulo").x(), 6.35 + 4));
    QVERIFY(near(printedAt(*shown[1], "titulo").x(), 6.35 + 4));
    // The second document comes from the sample rows, which contain UNIDADE 01.
    QVERIFY(shown[1]->dump().contains("\"UNIDADE 01\""));
}

QTEST_MAIN(TestDesigner)
#include "tst_designer.moc"
