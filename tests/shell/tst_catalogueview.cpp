// The catalogue in the main window: the six pages drawn from the table, the instruction
// selector choosing the page and emptying the binding boxes, and a click running the
// launcher under the error handler, with its progress window taken down and the form
// released also when the report fails.

#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include "data/DataModule.h"
#include "errors/ErrorHandler.h"
#include "common/ScriptedMessages.h"
#include "reports/Catalogue.h"
#include "reports/ReportRegistry.h"
#include "shell/CatalogueView.h"
#include "shell/FrmPrincipalRO.h"

using namespace velmar;
using namespace velmar::reports;

namespace {

// Counters that FailingForm writes while a click runs and that the tests read afterwards; the
// failing-report test resets them with Runs{} so both counts start at zero.
struct Runs {
    int created = 0;
    int released = 0;
    bool progressShown = false;
    QString progressTitle;
    QString progressBar;   // "position/maximum" of ProgressBar1 after the form moved it
};
// A single global, because the registry builds the form through a factory that takes no arguments,
// so the form has no other way to report back.
Runs runs;

// A report form that counts its construction and destruction, records the progress window it finds
// while running, and then throws; comparing created with released shows whether the launcher
// destroyed the form after the throw.
class FailingForm : public ReportForm {
public:
    FailingForm() { ++runs.created; }
    ~FailingForm() override { ++runs.released; }
    QString PnTitulo() const override { return "   VELMAR Quadro de Teste"; }
    engine::Layout& relatorio() override { return layout_; }
    // Moves the progress bar through env.progress, then scans the top-level widgets for a visible
    // window named "progresso" and copies its title and bar before throwing; this only works while
    // that window is open during the run. The check expects "3/4", so the call (4, 3) has to end
    // up as maximum 4 and position 3.
    void SpeedButton1Click(ReportEnvironment& env) override
    {
        if (env.progress) env.progress(4, 3);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "progresso" && w->isVisible()) {
                runs.progressShown = true;
                runs.progressTitle = w->findChild<QWidget*>("PnTitulo")->property("text").toString();
                const auto* bar = w->findChild<QProgressBar*>("ProgressBar1");
                if (bar) runs.progressBar = QString("%1/%2").arg(bar->value()).arg(bar->maximum());
            }
        // The exception must pass from the click slot to the installed ErrorHandler; the test then
        // checks that exactly one message carries this text.
        throw std::runtime_error("falha no relatório de teste");
    }

private:
    engine::Layout layout_;
};

}  // namespace

class TestCatalogueView : public QObject {
    Q_OBJECT

private:
    // Built once in initTestCase and shared by every test; open() rebuilds everything else around
    // it.
    std::unique_ptr<Tdm> dm_;
    // Recreated on each open(), so shown() counts start at zero for each window.
    std::unique_ptr<ScriptedMessages> msgs_;
    std::unique_ptr<TFrmPrincipalRO> mainWindow_;
    std::unique_ptr<CatalogueView> view_;
    // Returned by the view's readExercise hook; a test can assign it after open() to change what
    // the view reads as the current exercise.
    QString exercicioDoBanco_;

    // Resets the view before the window because the view is built on *mainWindow_; the window is
    // then recreated with the year written both as the mexer text and as the VarAno number, and
    // the page is drawn once.
    void open(const QString& ano)
    {
        view_.reset();
        mainWindow_.reset();
        msgs_ = std::make_unique<ScriptedMessages>();
        mainWindow_ = std::make_unique<TFrmPrincipalRO>(*dm_, *msgs_, "teste");
        mainWindow_->context().mexer = ano;
        mainWindow_->context().VarAno = ano.toInt();
        view_ = std::make_unique<CatalogueView>(*mainWindow_, *dm_, *msgs_);
        exercicioDoBanco_ = ano;
        view_->readExercise = [this] { return exercicioDoBanco_; };
        view_->draw();
    }
    // The pages test compares these children by index with the table's rows, so it relies on
    // findChildren returning them in the same order as the rows.
    QList<QCheckBox*> boxesOnPage(const QString& page) const
    {
        return mainWindow_->page(page)->findChildren<QCheckBox*>();
    }

private slots:
    void initTestCase() { dm_ = std::make_unique<Tdm>(); }
    // Uninstalls the handler so that a handler living on a finished test's stack does not stay
    // installed for the next test.
    void cleanup()
    {
        view_.reset();
        mainWindow_.reset();
        ErrorHandler::install(nullptr);
    }
    void pagesDrawnFromTheTable_data();
    void pagesDrawnFromTheTable();
    void selectorChoosesThePage_data();
    void selectorChoosesThePage();
    void clickRunsTheChecks();
    void failingReportReachesTheHandlerAndLeavesNothing();
    void availabilityAgreesWithTheCommandLine();
};

// 2006 shows the IN14-ENSINO/DIGITAR box and 2007 hides it.
void TestCatalogueView::pagesDrawnFromTheTable_data()
{
    QTest::addColumn<QString>("ano");
    QTest::addColumn<bool>("digitarVisivel");
    QTest::newRow("2006") << "2006" << true;
    QTest::newRow("2007") << "2007" << false;
}

void TestCatalogueView::pagesDrawnFromTheTable()
{
    QFETCH(QString, ano);
    QFETCH(bool, digitarVisivel);
    // Draws for the other year first and then draws again for ano, so the box counts below fail if
    // a second draw() adds boxes beside the first ones instead of replacing them.
    open(ano == "2006" ? "2007" : "2006");   // drawn once for another exercise first
    mainWindow_->context().mexer = ano;
    view_->draw();

    int total = 0;
    // For each of the six pages, box i must match table row i in caption, id lookup and "menu"
    // property.
    for (const QString& pagina : Catalogue::pages()) {
        const QList<QCheckBox*> boxes = boxesOnPage(pagina);
        const auto linhas = Catalogue::standard().onPage(pagina);
        QCOMPARE(boxes.size(), qsizetype(linhas.size()));
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            QCOMPARE(boxes[i]->text(), linhas[size_t(i)]->caption);
            QCOMPARE(boxes[i], view_->box(linhas[size_t(i)]->id));
            QCOMPARE(boxes[i]->property("menu").toString(), linhas[size_t(i)]->menu);
        }
        total += int(boxes.size());
    }
    // The six pages hold 70 boxes in total.
    QCOMPARE(total, 70);

    QVERIFY(view_->box("LC101/08-OCULTO")->isHidden());
    QVERIFY(!view_->box("LC101/08-OCULTO")->isEnabled());
    QVERIFY(!view_->box("LC101/26")->isHidden());
    QVERIFY(!view_->box("LC101/26")->isEnabled());
    QVERIFY(!view_->box("EMENDA29/05")->isEnabled());
    QVERIFY(view_->box("LC101/04")->isEnabled());
    QCOMPARE(!view_->box("IN14-ENSINO/DIGITAR")->isHidden(), digitarVisivel);
    QCOMPARE(view_->box("IN14-SAUDE/13A")->property("menu").toString(), QString("PopS13"));
}

// Each row gives the database year and selector index, then the page expected and whether the
// binding boxes get emptied; in these rows only the 2004 ones keep "01" and "002".
void TestCatalogueView::selectorChoosesThePage_data()
{
    QTest::addColumn<QString>("ano");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<bool>("esvazia");
    QTest::newRow("2004 IN 014 Saúde") << "2004" << 1 << "EMENDA29" << false;
    QTest::newRow("2004 IN 014 Educação") << "2004" << 2 << "ENSINO" << false;
    QTest::newRow("2005 IN 013") << "2005" << 0 << "LC101" << true;
    QTest::newRow("2005 Saúde") << "2005" << 1 << "IN14-SAÚDE" << true;
    QTest::newRow("2008 Educação") << "2008" << 2 << "IN14-ENSINO" << true;
    QTest::newRow("2013 Gerenciais") << "2013" << 3 << "GERENCIAIS" << true;
}

void TestCatalogueView::selectorChoosesThePage()
{
    QFETCH(QString, ano);
    QFETCH(int, index);
    QFETCH(QString, pagina);
    QFETCH(bool, esvazia);
    // Opens on 1999 and only then sets exercicioDoBanco_, so mexer equal to ano afterwards proves
    // the exercise is read again through readExercise when the selector changes.
    open("1999");
    exercicioDoBanco_ = ano;   // the exercise is read again at the change
    mainWindow_->ComboBox2->addItems(Catalogue::selectorItems(ano.toInt()));
    mainWindow_->edVingrupo->setText("01");
    mainWindow_->edVinCodigo->setText("002");
    mainWindow_->LGRUPO->setText("SAÚDE");
    mainWindow_->context().LGRUPO = "SAÚDE";
    mainWindow_->LCODIGO->setText("ATENÇÃO BÁSICA");
    // Emits activated directly, which runs the selector's handler without a mouse event.
    emit mainWindow_->ComboBox2->activated(index);
    QCOMPARE(mainWindow_->currentPageName(), pagina);
    QCOMPARE(mainWindow_->context().mexer, ano);
    QCOMPARE(mainWindow_->context().instruction, mainWindow_->ComboBox2->itemText(index));
    QCOMPARE(mainWindow_->edVingrupo->text(), esvazia ? QString() : QString("01"));
    QCOMPARE(mainWindow_->edVinCodigo->text(), esvazia ? QString() : QString("002"));
    QCOMPARE(mainWindow_->context().edVingrupo, mainWindow_->edVingrupo->text());
    // The group looked up again on the empty box: its name goes, the code's name stays.
    QCOMPARE(mainWindow_->LGRUPO->text(), esvazia ? QString() : QString("SAÚDE"));
    QCOMPARE(mainWindow_->context().LGRUPO, mainWindow_->LGRUPO->text());
    // The code's name is not looked up again, so it stays in every case.
    QCOMPARE(mainWindow_->LCODIGO->text(), QString("ATENÇÃO BÁSICA"));
}

// The hooks stop any real dialog or output. With no month chosen, the single message, together
// with one call to openMonthList, shows the click stops at the month check before the registered
// form would run.
void TestCatalogueView::clickRunsTheChecks()
{
    open("2013");
    int listas = 0;
    view_->launcher().hooks().openMonthList = [&] { ++listas; };
    view_->launcher().hooks().observationOk = [](const QString&, const QString&) { return false; };
    view_->launcher().hooks().output = [](const reports::PrintDestination&, const ReportForm&) { return reports::ReportSink(); };
    ReportRegistry::instance().add("TFrmAnexo04", [] { return std::make_unique<FailingForm>(); });
    QCheckBox* box = view_->box("LC101/04");
    box->click();
    QCOMPARE(msgs_->shown().size(), 1);
    QCOMPARE(msgs_->last().text, QString("Escolha o Mês Referente !"));
    QCOMPARE(listas, 1);
    QVERIFY(!box->isChecked());   // the mark means nothing

    // A notice box needs no month; a greyed one cannot be clicked.
    view_->box("LC101/03")->click();
    QCOMPARE(msgs_->shown().size(), 2);
    QVERIFY(msgs_->last().text.startsWith("Para imprimir esse anexo"));
    // LC101/26 is drawn disabled, so the click emits nothing and the count stays at 2.
    view_->box("LC101/26")->click();
    QCOMPARE(msgs_->shown().size(), 2);
}

void TestCatalogueView::failingReportReachesTheHandlerAndLeavesNothing()
{
    open("2013");
    ErrorHandler handler(*msgs_);
    ErrorHandler::install(&handler);
    runs = Runs{};
    ReportRegistry::instance().add("TFrmGerAnaliseAplicacao", [] { return std::make_unique<FailingForm>(); });
    auto& h = view_->launcher().hooks();
    h.observationOk = [](const QString&, const QString&) { return true; };
    h.configReport = [] { return reports::PrintDestination{}; };
    h.output = [](const reports::PrintDestination&, const ReportForm&) { return reports::ReportSink(); };
    h.loadLayout = [](ReportForm&, const QString&) {};
    // Month 11 gets the click past the month check, so the run reaches the registered FailingForm.
    mainWindow_->context().setMonth(11);

    view_->box("GERENCIAIS/1")->click();   // runs under the handler: nothing escapes the slot
    QVERIFY(runs.progressShown);
    QCOMPARE(runs.progressTitle, QString("   VELMAR Quadro de Teste"));
    QCOMPARE(runs.progressBar, QString("3/4"));   // the run moves the window's bar
    QCOMPARE(runs.created, 1);
    // One release per creation: the form is destroyed even though its click threw.
    QCOMPARE(runs.released, 1);
    QCOMPARE(msgs_->shown().size(), 1);
    QVERIFY(msgs_->last().text.contains("falha no relatório de teste"));
    // The progress window must already be gone once the click returns.
    for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(w->objectName() != "progresso");

    // The box works again.
    view_->box("GERENCIAIS/1")->click();
    QCOMPARE(runs.created, 2);
    QCOMPARE(runs.released, 2);
}

// For each year, the launcher's availability must match Catalogue::isAvailable for every box in
// the table.
void TestCatalogueView::availabilityAgreesWithTheCommandLine()
{
    // What the desktop can run is what `velmar-cli list` says it can.
    for (const QString ano : {"2004", "2006", "2009", "2013"}) {
        open(ano);
        const ExerciseYear ex = ExerciseYear::of(ano.toInt());
        for (const CatalogueBox& c : Catalogue::standard().boxes()) {
            QVERIFY2(view_->launcher().isAvailable(c) == Catalogue::isAvailable(c, ex),
                     qPrintable(c.id + " " + ano));
            // A box gets a tooltip only when the table enables it but the year makes it
            // unavailable.
            QCOMPARE(view_->box(c.id)->toolTip().isEmpty(), !c.isEnabled() || Catalogue::isAvailable(c, ex));
        }
    }
}

QTEST_MAIN(TestCatalogueView)
#include "tst_catalogueview.moc"
