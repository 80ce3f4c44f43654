/*
 * Builds the report catalogue on the main window's six pages and connects the report launcher to
 * the rest of the program. The constructor fills one set of launcher hooks: the observation check,
 * the SQL trace, print settings, preview or printer output, layout loading, the progress window,
 * and the modal entry screens. It then hands the hooks to the launcher it owns. draw() rebuilds
 * one check box per catalogue box on each page. The instruction selector's user choice reaches
 * chosenInstruction(), which updates the working context and switches the visible page.
 */
#include "shell/CatalogueView.h"

#include <algorithm>
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "errors/ErrorHandler.h"
#include "config/PrintSettings.h"
#include "engine/widgets/PrinterOutput.h"
#include "engine/widgets/PreviewDialog.h"
#include "reports/CarregaLayout.h"
#include "reports/Catalogue.h"
#include "reports/lc101/TFrmAnexo21.h"
#include "entry/PhysicalFinancialScreens.h"
#include "entry/TFrmVereador.h"
#include "entry/TfrmDigitacaoIN14.h"
#include "entry/TfrmDigitacaoXML.h"
#include "shell/FrmPrincipalRO.h"
#include "shell/LayoutMenuBinding.h"
#include "shell/TFRMOBS.h"
#include "shell/TFrmSql.h"

namespace velmar {

using reports::Catalogue;
using reports::CatalogueBox;
using reports::ReportForm;

namespace {

// Object name of the scroll area that draw() puts on each page, so a later draw() can find and
// delete the previous one.
const char* const kCatalogueArea = "catalogo";

// What the user sees while a report runs: the form's title, its "Aguarde !!!" button and the
// progress bar that reports working row by row move, shown (not modally) and painted before
// the generate action starts.
class ProgressWindow : public QWidget {
public:
    // The window is a child of the main window but carries the Qt::Dialog flag, so it shows as a
    // separate window above it.
    ProgressWindow(const ReportForm& form, QWidget* parent) : QWidget(parent, Qt::Dialog)
    {
        setObjectName("progresso");
        setWindowTitle("VELMAR");
        auto* layout = new QVBoxLayout(this);
        auto* title = new QLabel(form.PnTitulo(), this);
        title->setObjectName("PnTitulo");
        QFont f = title->font();
        f.setBold(true);
        title->setFont(f);
        auto* button = new QPushButton("Aguarde !!!", this);
        button->setObjectName("SpeedButton1");
        button->setEnabled(false);   // the run is already under way
        bar_ = new QProgressBar(this);
        bar_->setObjectName("ProgressBar1");
        bar_->setTextVisible(false);
        // Starts as an empty bar of range 0..1; a range of 0..0 would make Qt draw a busy
        // indicator instead.
        bar_->setRange(0, 1);
        bar_->setValue(0);
        layout->addWidget(title);
        layout->addWidget(button);
        layout->addWidget(bar_);
        setMinimumWidth(320);
    }

    // Called through the launcher's progress hook while generation runs on the GUI thread without
    // returning to the event loop, hence the forced repaint.
    void setProgress(int maximum, int position)
    {
        // The maximum is kept at 1 or more and the position inside 0..maximum: setProgress(0, 5)
        // gives a full bar of 1/1, and setProgress(200, 250) gives 200/200.
        bar_->setMaximum(std::max(maximum, 1));
        bar_->setValue(std::clamp(position, 0, bar_->maximum()));
        bar_->repaint();
    }

private:
    QProgressBar* bar_ = nullptr;
};

}  // namespace

// Every hook captures this view or the main window, so the launcher that receives them must not
// outlive this object; it is owned here through launcher_.
CatalogueView::CatalogueView(TFrmPrincipalRO& mainWindow, Tdm& dm, Messages& messages, QObject* parent)
    : QObject(parent), mainWindow_(mainWindow), dm_(dm)
{
    qrobs_ = std::make_unique<Observations>(dm.Conexao());
    sql_ = std::make_unique<SqlTrace>([this] { return mainWindow_.context().sqlMode; },
                                      [this](const QStringList& linhas) { TFrmSql::display(linhas, &mainWindow_); });

    reports::LauncherHooks h;
    // The observation key combines the instruction and annex passed in with the context's year and
    // month, so the check follows the month chosen at the moment of the run.
    h.observationOk = [this](const QString& ins, const QString& annex) {
        const WorkingContext& c = mainWindow_.context();
        return OBS_OK(*qrobs_, ObservationKey{ins, annex, c.VarAno, c.month()}, &mainWindow_);
    };
    h.observations = qrobs_.get();
    h.sqlTrace = sql_.get();
    h.configReport = [this] { return reports::ConfigReport(dm_.Conexao(), mainWindow_.context(), configIniPath(dm_.locations())); };
    // The sink is chosen per run: the destination and the trimmed form title are captured by
    // value, and the destination's copy count goes to either the preview or the printer.
    h.output = [this](const reports::PrintDestination& destination, const ReportForm& form) -> reports::ReportSink {
        const QString title = form.PnTitulo().trimmed();
        return [this, destination, title](const engine::Document& doc, const engine::Layout&) {
            if (destination.preview) {
                // The preview receives the document in a shared pointer built from the one passed
                // to the sink.
                engine::showPreview(std::make_shared<engine::Document>(doc), title, destination.copies, &mainWindow_);
            } else {
                // A printer local to the sink call, named after the report title; nothing of it is
                // kept after printing.
                QPrinter printer(QPrinter::HighResolution);
                printer.setDocName(title);
                engine::printDocument(doc, printer, destination.copies);
            }
        };
    };
    h.loadLayout = [this, &messages](ReportForm& form, const QString& fileName) {
        reports::CarregaLayout(form, fileName, messages, reports::templateDirectory(dm_.locations()));
    };
    h.openMonthList = [this] { mainWindow_.cbMesRef->showPopup(); };
    // The window of the run under way, for the progress the run reports.
    auto shown = std::make_shared<ProgressWindow*>(nullptr);
    // Shares the `shown` slot with showAndGenerate; progress reported while no run is showing its
    // window is dropped.
    h.progress = [shown](int maximum, int position) {
        if (*shown) (*shown)->setProgress(maximum, position);
    };
    h.showAndGenerate = [this, shown](ReportForm& form, const std::function<void()>& generate) {
        // The window lives on the stack only for this call. The scope guard below is declared
        // after it and is therefore destroyed first, so `shown` is emptied before the window goes
        // away, even when generate() throws.
        ProgressWindow progress(form, &mainWindow_);
        *shown = &progress;
        const auto unset = qScopeGuard([shown] { *shown = nullptr; });
        progress.adjustSize();
        // Centres the window on the main window: for example, a main window centred at (800, 450)
        // and a window 320×120 gives a top-left corner of about (640, 390).
        progress.move(mainWindow_.geometry().center() - progress.rect().center());
        progress.show();
        progress.repaint();
        // Lets the shown window get laid out and painted before generation blocks the GUI thread;
        // clicks and keys are not processed here.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        generate();
    };
    // Annexes 09(a) and 09(b): their window, modal; the user generates from it.
    h.showModal = [this](ReportForm& form, reports::ReportEnvironment& env) {
        // Only the physical-financial annex forms have such a window; any other form does nothing.
        auto* annex = dynamic_cast<reports::PhysicalFinancialAnnex*>(&form);
        if (!annex) return;
        PhysicalFinancialWindow window(*annex, env, &mainWindow_);
        window.exec();
    };
    // Anexo 21: the councillors' screen, modal, printing to the preview.
    h.authoriser = [this] { reports::ConfigOrdenador(dm_.Conexao(), mainWindow_.context(), configIniPath(dm_.locations())); };
    // The print callback captures `input` by reference; this is valid because the screen and its
    // callback exist only inside this call.
    h.councillors = [this, &messages](const reports::CouncillorsInput& input) {
        TFrmVereador tela(PrivateTableFile::ofExercise(privatefile::Councillors, dm_.locations()), messages, &mainWindow_);
        tela.BtnImprimir->setVisible(true);
        tela.imprimir = [this, &messages, &input](MemTable& rows) {
            // Each print builds a new Anexo 21 form from the rows shown on the screen, with the
            // Tag passed in by the launcher, and always previews a single copy.
            reports::TFrmAnexo21 form;
            form.Tag = input.Tag;
            form.setCdsVereador(rows);
            const QString title = form.PnTitulo().trimmed();
            reports::ReportEnvironment env{dm_, mainWindow_.context(), messages,
                                           [this, title](const engine::Document& doc, const engine::Layout&) {
                                               engine::showPreview(std::make_shared<engine::Document>(doc), title, 1,
                                                                   &mainWindow_);
                                           }};
            form.SpeedButton1Click(env);
        };
        tela.FormShow();   // a file it cannot read: the message, and the screen stays closed
        tela.exec();
    };
    // Annexes 08 and 09: the typed-values screen of the annex chosen, modal.
    h.in14Entry = [this, &messages](const reports::In14EntryInput& input) {
        // The screen opens modally only when reading the annex's values for that year and month
        // completes through guard(); a failed read leaves it closed.
        TfrmDigitacaoIN14 tela(PrivateTableFile::ofExercise(privatefile::In14Values, dm_.locations()), dm_, messages,
                               &mainWindow_);
        if (guard([&] { tela.AbrirXML(input.Anexo, QString::number(input.Ano), QString::number(input.Mes)); })) tela.exec();
    };
    // The LC101 information files' screen, created now for the whole run: the entry step opens
    // the annex's file (a database error while building rows ends the launch), then Yes shows
    // the screen modally and No closes the file unseen.
    auto xmlScreen = std::make_shared<TfrmDigitacaoXML>(dm_, &mainWindow_);
    h.xmlEntry = [xmlScreen](const reports::XmlEntryInput& input) {
        xmlScreen->files().setState(input);
        xmlScreen->files().AbrirXML();
        if (input.edit) xmlScreen->exec();
        else xmlScreen->files().FecharXML();
    };
    // The hooks are moved into the launcher, so `h` must not be used after this line.
    launcher_ = std::make_unique<reports::Launcher>(dm, mainWindow.context(), messages, std::move(h));

    // The default takes the first four characters of the client record's exercise field.
    readExercise = [this] { return dm_.clientRecord().mexer.left(4); };
    groupLookup = [this] { mainWindow_.edVingrupoExit(); };
    // activated fires only on a user's choice, so the programmatic index changes made by
    // fillInstructions() do not reach chosenInstruction().
    connect(mainWindow_.ComboBox2, &QComboBox::activated, this, guarded([this](int index) { chosenInstruction(index); }));
    new LayoutMenuBinding(*this, mainWindow_, dm_, messages);   // the layout commands of the boxes; a child of this
}

CatalogueView::~CatalogueView() = default;

// Must run after the main window has built its pages, because each page is looked up by name and
// its layout is used here.
void CatalogueView::draw()
{
    const reports::ExerciseYear ex = reports::ExerciseYear::of(mainWindow_.context());
    // Cleared before the old check boxes are deleted below, so the map never holds pointers to
    // deleted boxes.
    boxes_.clear();
    for (const QString& nome : Catalogue::pages()) {
        QWidget* page = mainWindow_.page(nome);
        // Deleting the previous scroll area also deletes its check boxes. On the first draw
        // nothing is found, and deleting a null pointer does nothing.
        delete page->findChild<QScrollArea*>(kCatalogueArea, Qt::FindDirectChildrenOnly);

        auto* area = new QScrollArea(page);
        area->setObjectName(kCatalogueArea);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        auto* lista = new QWidget(area);
        auto* linhas = new QVBoxLayout(lista);
        for (const CatalogueBox* c : Catalogue::standard().onPage(nome)) {
            auto* box = new QCheckBox(c->caption, lista);
            box->setObjectName(c->id);
            box->setProperty("menu", c->menu);   // the layout commands attach here
            box->setEnabled(c->isEnabled());
            box->setVisible(c->isVisible(ex));
            // A box that the catalogue enables but the launcher cannot run stays clickable and
            // explains itself through its tooltip.
            if (c->isEnabled() && !launcher_->isAvailable(*c)) box->setToolTip(reports::unavailableText());
            connect(box, &QCheckBox::clicked, this, guarded([this, box, c] {
                        // The mark is cleared first, so the box never stays checked even if the
                        // launch fails.
                        box->setChecked(false);
                        launcher_->click(*c);
                    }));
            linhas->addWidget(box);
            // Keyed by catalogue identifier; a repeated identifier would replace the earlier box
            // in the map.
            boxes_.insert(c->id, box);
        }
        linhas->addStretch(1);
        area->setWidget(lista);
        // Each page already has a vertical layout, given to it when the main window built the
        // stack.
        page->layout()->addWidget(area);
    }
    // The binding created in the constructor is a child of this object, so it is found here and
    // receives the new boxes.
    findChild<LayoutMenuBinding*>()->attach(boxes_);
}

void CatalogueView::chosenInstruction(int index)
{
    WorkingContext& c = mainWindow_.context();
    // When readExercise is empty, the exercise already in the context is used.
    if (readExercise) c.mexer = readExercise();
    const int ano = c.mexer.toInt();
    c.instruction = mainWindow_.ComboBox2->itemText(index);
    // The page depends on both the year and the selector position, because the selector's items
    // differ by year.
    mainWindow_.showPage(Catalogue::pageOfInstruction(ano, index));
    if (Catalogue::clearsBinding(ano)) {
        // Clearing the boxes also clears the context's group and code, through the boxes'
        // textChanged connections in the main window.
        mainWindow_.edVingrupo->clear();
        mainWindow_.edVinCodigo->clear();
        if (groupLookup) groupLookup();
    }
}

// A missing identifier yields null, the QHash default.
QCheckBox* CatalogueView::box(const QString& id) const { return boxes_.value(id); }

}  // namespace velmar
