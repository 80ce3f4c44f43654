/*
 * Builds the designer dialog around one DesignerModel that wraps the caller's layout. A
 * DesignerScene draws that model, a DesignerView edits it with the mouse and keys, and a
 * DesignerProperties panel beside it edits the selection. Menu and tool-bar actions call into the
 * model with the scene's current selection, and updateActions re-sets their enabled and checked
 * states whenever the selection or the model changes. Saving goes through the options' save
 * callback or the template writer, and previews lay the layout out over sample rows or the
 * options' real data. Leaving with changes asks whether to save, discard or stay.
 */
#include "engine/widgets/DesignerWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Guard.h"
#include "core/Messages.h"
#include "engine/Templates.h"
#include "engine/widgets/DesignerModel.h"
#include "engine/widgets/DesignerPageSetup.h"
#include "engine/widgets/DesignerProperties.h"
#include "engine/widgets/DesignerSampleRows.h"
#include "engine/widgets/DesignerScene.h"
#include "engine/widgets/DesignerView.h"
#include "engine/widgets/PreviewDialog.h"

namespace velmar::engine {

QString designerLeaveQuestion()
{
    return QStringLiteral("O layout foi alterado.\rDeseja salvar as alterações?");
}

DesignerWindow::DesignerWindow(Layout& layout, Messages& messages, DesignerOptions options, QWidget* parent)
    : QDialog(parent), messages_(messages), options_(std::move(options)),
      model_(std::make_unique<DesignerModel>(layout))
{
    setWindowTitle("layot");
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setSizeGripEnabled(true);

    // The view and the panel both take the scene, so it is made first; all three are parented to
    // the dialog but are deleted by hand in the destructor.
    scene_ = new DesignerScene(*model_, this);
    view_ = new DesignerView(*scene_, this);
    properties_ = new DesignerProperties(*scene_, this);

    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->setContentsMargins(0, 0, 0, 0);
    layoutBox->setSpacing(0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(view_);
    auto* panel = new QScrollArea(this);
    panel->setWidget(properties_);
    panel->setWidgetResizable(true);
    // The view takes all extra width through its stretch factor, while the panel starts at 380
    // pixels and cannot shrink below that.
    panel->setMinimumWidth(380);
    splitter->addWidget(panel);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({1000, 380});

    // buildActions adds the two tool bars to this same vertical layout, so calling it before the
    // splitter is added is what puts the tool bars above the drawing area.
    buildActions();
    layoutBox->addWidget(splitter, 1);

    auto* statusBar = new QStatusBar(this);
    status_ = new QLabel(this);
    pointer_ = new QLabel(this);
    statusBar->addWidget(status_, 1);
    statusBar->addPermanentWidget(pointer_);
    layoutBox->addWidget(statusBar);
    // With save-as-template and a file set, the status line names the file that saving will write;
    // otherwise it names the report whose layout is being edited.
    status_->setText(options_.saveAsTemplate && !options_.templateFile.isEmpty()
                         ? QStringLiteral("Arquivo do layout: %1").arg(QDir::toNativeSeparators(options_.templateFile))
                         : QStringLiteral("Layout do relatório \"%1\"").arg(layout.name));

    // The pointer position is formatted in the Brazilian Portuguese locale with one decimal, so x
    // 12.5 mm reads "x 12,5 mm".
    connect(view_, &DesignerView::pointerAt, this, [this](const QString& band, QPointF mm) {
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        pointer_->setText(QStringLiteral("%1: x %2 mm, y %3 mm").arg(band, br.toString(mm.x(), 'f', 1), br.toString(mm.y(), 'f', 1)));
    });
    connect(view_, &DesignerView::editRequested, properties_, &DesignerProperties::focusText);
    connect(scene_, &DesignerScene::selectionChanged, this, &DesignerWindow::updateActions);
    connect(model_.get(), &DesignerModel::changed, this, &DesignerWindow::updateActions);
    // Called once here so the actions start in the right state before any selection or model
    // signal arrives.
    updateActions();
    resize(1200, 800);
}

// model_ is a member, so it is destroyed after this body but before the QWidget base deletes child
// widgets; deleting the panel, view and scene here makes them go while the model still exists.
DesignerWindow::~DesignerWindow()
{
    // The panel and the scene read the model while they go.
    delete properties_;
    delete view_;
    delete scene_;
}

void DesignerWindow::buildActions()
{
    // The menu bar and both tool bars go into the dialog's vertical layout, in that order, above
    // whatever is added after this call.
    auto* menus = new QMenuBar(this);
    layout()->setMenuBar(menus);
    // Two rows of tools: editing, then arranging.
    auto* tools = new QToolBar(this);
    auto* arrangeTools = new QToolBar(this);
    for (QToolBar* bar : {tools, arrangeTools}) {
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        layout()->addWidget(bar);
    }

    // Helper for every plain action: the action belongs to the dialog and is also added to it, so
    // its shortcut works anywhere in the window; the slot is connected through guarded, and slots
    // taking a bool receive the checked state.
    auto add = [this](QMenu* menu, const QString& text, auto slot, const QKeySequence& key = {}) {
        auto* action = new QAction(text, this);
        if (!key.isEmpty()) action->setShortcut(key);
        connect(action, &QAction::triggered, this, guarded(slot));
        menu->addAction(action);
        addAction(action);
        return action;
    };

    QMenu* file = menus->addMenu("&Arquivo");
    saveAction = add(file, "&Salvar", [this] { save(); }, QKeySequence::Save);
    file->addSeparator();
    QAction* sample = add(file, "&Visualizar com dados de exemplo", [this] { previewWithSampleRows(); }, QKeySequence("Ctrl+P"));
    QAction* real = add(file, "Visualizar com os &dados do mês", [this] { previewWithRealData(); }, QKeySequence("Ctrl+Shift+P"));
    // Previewing with real data is possible only when the options provide a realData callback.
    real->setEnabled(bool(options_.realData));
    file->addSeparator();
    QAction* page = add(file, "Configurar &página...", [this] { editPageSetup(); });
    file->addSeparator();
    add(file, "&Fechar", [this] { reject(); });

    QMenu* edit = menus->addMenu("&Editar");
    undoAction = model_->undoStack()->createUndoAction(this, "&Desfazer");
    undoAction->setShortcut(QKeySequence::Undo);
    redoAction = model_->undoStack()->createRedoAction(this, "&Refazer");
    redoAction->setShortcuts({QKeySequence::Redo, QKeySequence("Ctrl+Y")});
    edit->addAction(undoAction);
    edit->addAction(redoAction);
    addAction(undoAction);
    addAction(redoAction);
    edit->addSeparator();
    deleteAction = add(edit, "E&xcluir", [this] { model_->deleteItems(scene_->selection()); });
    // needs_ pairs each action with the fewest selected items it works on, and updateActions
    // enables it only at that count or more: 1 to delete, 2 to align, 3 to distribute.
    needs_ << qMakePair(deleteAction, 1);
    add(edit, "Selecionar &tudo", [this] { selectAll(); }, QKeySequence::SelectAll);

    QMenu* insert = menus->addMenu("&Inserir");
    QList<QAction*> inserts;
    for (ItemType type : {ItemType::Text, ItemType::Field, ItemType::Variable, ItemType::System, ItemType::Memo,
                          ItemType::Line, ItemType::Rect, ItemType::Image, ItemType::SubReport}) {
        // Each kind only arms the view; the hint set here stays in the status line until the view
        // reports insertionDone.
        QAction* action = add(insert, DesignerModel::kindLabel(type), [this, type] {
            view_->armInsertion(type);
            status_->setText("Clique na banda onde o item deve ficar (Esc cancela).");
        });
        inserts << action;
    }
    connect(view_, &DesignerView::insertionDone, this, [this] { status_->clear(); });

    QMenu* arrange = menus->addMenu("&Organizar");
    struct AlignEntry { const char* text; AlignMode mode; };
    QList<QAction*> aligns;
    for (const AlignEntry& e : {AlignEntry{"Alinhar à esquerda", AlignMode::Left}, AlignEntry{"Centralizar na horizontal", AlignMode::HCenter},
                                AlignEntry{"Alinhar à direita", AlignMode::Right}, AlignEntry{"Alinhar ao topo", AlignMode::Top},
                                AlignEntry{"Centralizar na vertical", AlignMode::VCenter}, AlignEntry{"Alinhar à base", AlignMode::Bottom},
                                AlignEntry{"Mesma largura", AlignMode::SameWidth}, AlignEntry{"Mesma altura", AlignMode::SameHeight}}) {
        // The mode is copied out of the entry so the lambda holds its own value after the loop
        // moves on.
        const AlignMode mode = e.mode;
        QAction* action = add(arrange, QString::fromUtf8(e.text), [this, mode] { model_->align(scene_->selection(), mode); });
        action->setToolTip(action->text() + " (pelo primeiro item selecionado)");
        needs_ << qMakePair(action, 2);
        aligns << action;
    }
    arrange->addSeparator();
    QAction* across = add(arrange, "Distribuir na horizontal", [this] { model_->distribute(scene_->selection(), Qt::Horizontal); });
    QAction* down = add(arrange, "Distribuir na vertical", [this] { model_->distribute(scene_->selection(), Qt::Vertical); });
    needs_ << qMakePair(across, 3) << qMakePair(down, 3);
    arrange->addSeparator();
    // The check state goes straight to the view's snapping; it starts checked to match the view's
    // default of snapping on.
    QAction* grid = add(arrange, "Grade de 1 mm", [this](bool on) { view_->setSnapping(on); });
    grid->setCheckable(true);
    grid->setChecked(true);

    QMenu* bands = menus->addMenu("&Bandas");
    for (BandKind kind : {BandKind::Title, BandKind::PageHeader, BandKind::ColumnHeader, BandKind::Detail,
                          BandKind::Summary, BandKind::PageFooter}) {
        // Checking a band kind adds that band and unchecking removes it; updateActions keeps the
        // check marks in step with the model.
        QAction* action = add(bands, bandKindLabel(kind), [this, kind](bool on) { model_->setBandPresent(kind, on); });
        action->setCheckable(true);
        bandActions_ << qMakePair(action, kind);
    }

    // The tool bar: what is used all the time.
    tools->addAction(saveAction);
    tools->addSeparator();
    tools->addAction(undoAction);
    tools->addAction(redoAction);
    tools->addSeparator();
    auto* previewButton = new QToolButton(this);
    previewButton->setText("Visualizar");
    previewButton->setPopupMode(QToolButton::MenuButtonPopup);
    auto* previewMenu = new QMenu(previewButton);
    previewMenu->addAction(sample);
    previewMenu->addAction(real);
    previewButton->setMenu(previewMenu);
    // A plain click on the preview button uses the month's data when that action is available, and
    // sample rows otherwise.
    connect(previewButton, &QToolButton::clicked, this, [sample, real] { (real->isEnabled() ? real : sample)->trigger(); });
    tools->addWidget(previewButton);
    tools->addAction(page);
    tools->addSeparator();
    for (QAction* action : inserts) tools->addAction(action);
    tools->addAction(deleteAction);
    for (QAction* action : aligns) arrangeTools->addAction(action);
    arrangeTools->addSeparator();
    arrangeTools->addAction(across);
    arrangeTools->addAction(down);
    arrangeTools->addSeparator();
    arrangeTools->addAction(grid);
    zoom_ = new QComboBox(this);
    zoom_->addItems({"Largura da página", "50%", "75%", "100%", "150%", "200%", "300%"});
    // Entry 0 fits the page width; any other entry is a percentage, so "150%" loses its last
    // character and becomes 150 / 100 = 1.5.
    connect(zoom_, &QComboBox::activated, this, [this](int index) {
        if (index == 0) view_->zoomToWidth();
        else view_->setZoom(zoom_->itemText(index).chopped(1).toDouble() / 100);
    });
    arrangeTools->addSeparator();
    arrangeTools->addWidget(new QLabel(" Zoom ", this));
    arrangeTools->addWidget(zoom_);
}

void DesignerWindow::updateActions()
{
    const int selected = int(scene_->selection().size());
    // For example, with two items selected, delete and the align actions are enabled while the two
    // distribute actions are not.
    for (const auto& [action, needed] : std::as_const(needs_)) action->setEnabled(selected >= needed);
    for (const auto& [action, kind] : std::as_const(bandActions_)) {
        // The check marks follow the model, with the action's signals blocked while each one is
        // set.
        const QSignalBlocker block(action);
        action->setChecked(model_->hasBand(kind));
    }
}

bool DesignerWindow::save()
{
    if (options_.saveAsTemplate && !options_.templateFile.isEmpty()) {
        bool written = false;
        const Layout& layout = model_->layout();
        // The callback may decline by returning false; without a callback, saveTemplateFile writes
        // the file and counts as written.
        const bool ok = guard([&] {
            written = options_.save ? options_.save(layout, options_.templateFile)
                                    : (saveTemplateFile(layout, options_.templateFile), true);
        });
        // When guard reports failure or the save is declined, the model keeps its modified state,
        // and reject then keeps the window open.
        if (!ok || !written) return false;
        status_->setText(QStringLiteral("Layout salvo em %1").arg(QDir::toNativeSeparators(options_.templateFile)));
    }
    // Without save-as-template nothing is written, because the edits already live in the caller's
    // layout; the model is only marked saved.
    model_->markSaved();
    return true;
}

void DesignerWindow::preview(const std::function<std::shared_ptr<const Document>()>& layOut)
{
    std::shared_ptr<const Document> document;
    // A failure while laying out, or an empty result, shows nothing.
    if (!guard([&] { document = layOut(); }) || !document) return;
    const QString title = model_->layout().name.isEmpty() ? QStringLiteral("layot") : model_->layout().name;
    // The options' showPreview takes over when set; otherwise the built-in preview opens modally
    // with one copy.
    if (options_.showPreview) options_.showPreview(document, title);
    else showPreview(document, title, 1, this);
}

void DesignerWindow::previewWithSampleRows()
{
    preview([this] { return std::make_shared<const Document>(layOutWithSampleRows(model_->layout())); });
}

void DesignerWindow::previewWithRealData()
{
    if (!options_.realData) return;
    preview([this] { return options_.realData(model_->layout()); });
}

// The page is changed only when the dialog is accepted, and then through the model, like every
// other edit.
void DesignerWindow::editPageSetup()
{
    DesignerPageSetup dialog(model_->layout().page, this);
    if (dialog.exec() == QDialog::Accepted) model_->setPage(dialog.page());
}

void DesignerWindow::selectAll()
{
    // Every item in every band is listed by name, so the scene selects the whole layout at once.
    QStringList names;
    for (Band* band : model_->bands())
        for (const Item& item : band->items) names << item.name;
    scene_->setSelection(names);
}

void DesignerWindow::reject()
{
    // A pending insertion is dropped first, so closing never leaves the view armed.
    view_->cancelInsertion();
    // A text still being typed in the panel is an edit too.
    view_->setFocus();
    if (model_->isModified()) {
        // Choice 0 saves and stays open if saving fails, 1 drops the changes, and any other answer
        // keeps the designer open.
        const int choice = messages_.choose("ATENÇÃO", designerLeaveQuestion(), {"&Salvar", "&Descartar", "&Cancelar"}, 0);
        if (choice == 0) {
            if (!save()) return;
        } else if (choice == 1) {
            model_->discardChanges();
        } else {
            return;
        }
    }
    QDialog::reject();
}

void runDesigner(Layout& layout, Messages& messages, DesignerOptions options, QWidget* parent)
{
    // The window lives on the stack, so the designer and its model are gone when this returns.
    DesignerWindow window(layout, messages, std::move(options), parent);
    // Maximised also where no window manager does it.
    if (QScreen* screen = parent ? parent->screen() : window.screen()) window.setGeometry(screen->availableGeometry());
    // exec blocks until the designer is closed.
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    window.exec();
}

}  // namespace velmar::engine
