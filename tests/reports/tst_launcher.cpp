// The launcher: the checks of a box with their messages, the standard launch sequence, the
// box questions, the typed-in data steps, the councillors' screen, and the form released
// whatever happens. Boxes are the catalogue's own, with a fake report form in place of the
// real one; every step the launcher takes is written to one event list.

#include <QtTest>

#include <stdexcept>

#include "data/DataModule.h"
#include "data/Observations.h"
#include "common/ScriptedMessages.h"
#include "data/WorkingContext.h"
#include "reports/Launcher.h"
#include "reports/ReportRegistry.h"

using namespace velmar;
using namespace velmar::reports;

namespace {

// Name under which the fake form is registered; withFake puts it on every box that names a form,
// so each such box builds a FormFalso.
const char* const kFake = "TFrmFalsoDoLancador";

// State shared by the fake form and the test's hooks, reset in init before each test. eventos is
// the ordered log of every step. criados and liberados count constructions and destructions. tag,
// options and observations hold what the form saw when generating. falhaAoGerar makes generation
// throw.
struct Registro {
    QStringList eventos;
    int criados = 0;
    int liberados = 0;
    int tag = -1;
    QMap<QString, QString> options;
    const Observations* observations = nullptr;
    bool falhaAoGerar = false;
};
// One global instance, because FormFalso is built by the registry's factory and has no way to
// reach the test object.
Registro record;

class FormFalso : public ReportForm {
public:
    // Counting here and in the destructor lets tests check that each created form is released,
    // also when a step throws.
    FormFalso() { ++record.criados; }
    ~FormFalso() override
    {
        ++record.liberados;
        // Logged by the destructor, so 'liberado' comes after every step the launcher took with
        // this form.
        record.eventos << "liberado";
    }
    // The leading spaces are kept on purpose; showAndGenerate trims the title, which is why the
    // log reads 'mostra VELMAR Teste'.
    QString PnTitulo() const override { return "   VELMAR Teste"; }
    engine::Layout& relatorio() override { return layout_; }
    // Runs inside the generate callback. It records Tag, options and the observations pointer as
    // the launcher set them, then either throws or hands an empty document to env.output, the sink
    // made by the output hook, which logs 'imprime'.
    void SpeedButton1Click(ReportEnvironment& env) override
    {
        record.eventos << "gera";
        record.tag = Tag;
        record.options = options;
        record.observations = env.observations;
        if (record.falhaAoGerar) throw std::runtime_error("falha no relatório");
        env.output(engine::Document(), layout_);
    }

private:
    engine::Layout layout_;
};

// Registration at static initialisation, before any test runs, so the launcher can find kFake by
// name.
ReportRegistration fakeRegistration{kFake, [] { return std::make_unique<FormFalso>(); }};

// A box of the catalogue whose report form is the fake one.
CatalogueBox withFake(const QString& id)
{
    // qFatal ends the whole run on an unknown id, so a misspelt id cannot quietly test nothing.
    const CatalogueBox* c = Catalogue::standard().byId(id);
    if (!c) qFatal("no box %s", qPrintable(id));
    CatalogueBox copy = *c;
    // Only a box that already names a form gets the fake one. Boxes without a form, such as
    // notices and the councillors' screen, keep their own path.
    if (!copy.formName.isEmpty()) copy.formName = kFake;
    return copy;
}

}  // namespace

class TestLauncher : public QObject {
    Q_OBJECT

private:
    // Created once and kept across tests; linhaObs_ is built on its connection.
    std::unique_ptr<Tdm> dm_;
    WorkingContext ctx_;
    std::unique_ptr<ScriptedMessages> mensagens_;
    std::unique_ptr<Observations> linhaObs_;   // what the observation step leaves selected
    std::unique_ptr<Launcher> launcher_;
    // Returned by the observationOk hook; a test sets it to false to cancel the observation step.
    bool confirmaObservacao_ = true;

    QStringList& eventos() { return record.eventos; }
    ScriptedMessages& msgs() { return *mensagens_; }
    // setMonth takes a zero-based position in VarMeses. chooseMonth(5) selects 'Maio', and the
    // hooks then see month 5 and Tag 5.
    void chooseMonth(int number) { ctx_.setMonth(number - 1); }
    // Every click goes through withFake, so no real report form is ever built.
    void click(const QString& id) { launcher_->click(withFake(id)); }

private slots:
    void init();
    void noMonth_data();
    void noMonth();
    void annualQuestions_data();
    void annualQuestions();
    void observationCancelledCreatesNoForm();
    void standardSequence();
    void boxQuestionSetsTheFormOption_data();
    void boxQuestionSetsTheFormOption();
    void formReleasedAfterAFailure();
    void entryStepForAnnexes06And24_data();
    void entryStepForAnnexes06And24();
    void annexChoiceFor08And09_data();
    void annexChoiceFor08And09();
    void councillorsScreenWithoutChecks();
    void noticesAndIdleBoxes();
    void unavailableBoxSaysSoBeforeAsking();
    void modalKind();
};

void TestLauncher::init()
{
    // init runs before each test function, so the log, counters and scripted answers start empty
    // each time.
    record = Registro{};
    mensagens_ = std::make_unique<ScriptedMessages>();
    ctx_ = WorkingContext{};
    // mexer and VarAno are set separately because some steps follow one and some the other.
    ctx_.mexer = "2013";
    ctx_.VarAno = 2013;
    ctx_.VarMeses = QStringList{"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto",
                                "Setembro", "Outubro", "Novembro", "Dezembro"};
    confirmaObservacao_ = true;
    // The data module is built only on the first init and reused afterwards.
    if (!dm_) {
        dm_ = std::make_unique<Tdm>();
        linhaObs_ = std::make_unique<Observations>(dm_->Conexao());
    }

    LauncherHooks h;
    // Logs institution code, annex and month, then returns the switch. False must end the click
    // before any form is created.
    h.observationOk = [this](const QString& ins, const QString& annex) {
        eventos() << QString("obs %1 %2 mês %3").arg(ins, annex).arg(ctx_.month());
        return confirmaObservacao_;
    };
    h.observations = linhaObs_.get();
    h.configReport = [this] {
        eventos() << "config";
        // Not a preview, 3 copies. The output hook logs them with the form's Tag, e.g. 'destino
        // impressora 3 3' for month 3.
        return reports::PrintDestination{false, 3};
    };
    // The sink returned here is what the form later reaches through env.output.
    h.output = [this](const reports::PrintDestination& destination, const ReportForm& form) -> reports::ReportSink {
        eventos() << QString("destino %1 %2 %3")
                         .arg(destination.preview ? "vídeo" : "impressora").arg(destination.copies).arg(form.Tag);
        return [this](const engine::Document&, const engine::Layout&) { eventos() << "imprime"; };
    };
    // Stores the file name on the form as templateFile and logs 'layout <name>'.
    h.loadLayout = [this](ReportForm& form, const QString& fileName) {
        eventos() << "layout " + fileName;
        form.templateFile = fileName;
    };
    h.openMonthList = [this] { eventos() << "lista de meses"; };
    // 'fecha' is logged only after generate returns, so it is missing when generation throws. The
    // form is still released afterwards.
    h.showAndGenerate = [this](ReportForm& form, const std::function<void()>& generate) {
        eventos() << "mostra " + form.PnTitulo().trimmed();
        generate();
        eventos() << "fecha";
    };
    // The modal kind gets no generate callback, so no 'gera' appears for it.
    h.showModal = [this](ReportForm& form, ReportEnvironment&) {
        eventos() << QString("modal Tag %1").arg(form.Tag);
    };
    // The text carries annex, year, month, link codes and whether the user chose to edit. That way
    // a whole expectation is one string.
    h.xmlEntry = [this](const XmlEntryInput& d) {
        eventos() << QString("digitação %1 ano %2 mês %3 vínculo %4/%5 %6")
                         .arg(d.Anexo).arg(d.Ano).arg(d.Mes).arg(d.VinGrupo, d.VinCodigo, d.edit ? "editar" : "fechar");
    };
    h.in14Entry = [this](const In14EntryInput& d) {
        eventos() << QString("IN14 %1 ano %2 mês %3").arg(d.Anexo).arg(d.Ano).arg(d.Mes);
    };
    h.councillors = [this](const CouncillorsInput& d) {
        eventos() << QString("vereadores Tag %1 '%2' %3 %4 %5 %6")
                         .arg(d.Tag).arg(d.MesDescr, d.LGRUPO, d.ENTIDADE, d.ENTIDADENOME, d.VarOrdenaDespesaNome);
    };
    // Tests change ctx_ and the hooks after this line and expect their clicks to see it.
    launcher_ = std::make_unique<Launcher>(*dm_, ctx_, *mensagens_, h);
}

void TestLauncher::noMonth_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("abreLista");
    // With no month chosen, every row shows the same single notice and creates no form. The column
    // tells whether the month list is also opened.
    QTest::newRow("M opens the list") << "LC101/04" << true;
    QTest::newRow("M- keeps it closed") << "LC101/19" << false;
    QTest::newRow("M before the annual question") << "LC101/10A" << true;
    QTest::newRow("EMENDA29 M") << "EMENDA29/02" << true;
}

void TestLauncher::noMonth()
{
    QFETCH(QString, id);
    QFETCH(bool, abreLista);
    click(id);
    QCOMPARE(msgs().shown().size(), 1);
    QCOMPARE(msgs().last().title, QString("Atenção"));
    QCOMPARE(msgs().last().text, QString("Escolha o Mês Referente !"));
    QCOMPARE(msgs().last().icon, MessageIcon::Information);
    QCOMPARE(eventos(), abreLista ? QStringList{"lista de meses"} : QStringList{});
    QCOMPARE(record.criados, 0);
}

void TestLauncher::annualQuestions_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("resposta");   // -1: no question expected; 0 Yes, 1 No, 2 closed
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("icone");
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<bool>("executa");
    // Two wordings. Text a goes with title 'ATENÇÃO' and the Question icon; text b goes with
    // 'Atenção' and no icon. The default button also differs between rows A and A'.
    const QString a = "Este Relatório é Anual, Deseja Gera-lo Mesmo Assim?";
    const QString b = "Esse relatório é anual. Deseja calcular mesmo assim?";
    const int q = int(MessageIcon::Question), none = int(MessageIcon::None);
    // December asks nothing. In other months Yes runs the report, while No or closing stops it.
    QTest::newRow("A December") << "LC101/10A" << 12 << -1 << "" << "" << q << "" << true;
    QTest::newRow("A November No") << "LC101/10A" << 11 << 1 << "ATENÇÃO" << a << q << "Não" << false;
    QTest::newRow("A November Yes") << "LC101/10A" << 11 << 0 << "ATENÇÃO" << a << q << "Não" << true;
    QTest::newRow("A' March No") << "LC101/13" << 3 << 1 << "ATENÇÃO" << a << q << "Sim" << false;
    QTest::newRow("A' March Yes") << "LC101/13" << 3 << 0 << "ATENÇÃO" << a << q << "Sim" << true;
    QTest::newRow("B March closed") << "IN14-ENSINO/06" << 3 << 2 << "Atenção" << b << none << "Não" << false;
    QTest::newRow("B March No") << "IN14-SAUDE/16" << 3 << 1 << "Atenção" << b << none << "Não" << false;
    QTest::newRow("B March Yes") << "IN14-ENSINO/11A" << 3 << 0 << "Atenção" << b << none << "Não" << true;
    QTest::newRow("B December") << "IN14-ENSINO/11C" << 12 << -1 << "" << "" << none << "" << true;
}

void TestLauncher::annualQuestions()
{
    QFETCH(QString, id);
    QFETCH(int, mes);
    QFETCH(int, resposta);
    QFETCH(QString, titulo);
    QFETCH(QString, texto);
    QFETCH(int, icone);
    QFETCH(QString, padrao);
    QFETCH(bool, executa);
    chooseMonth(mes);
    // Answers are queued before the click because the question is asked inside it.
    if (resposta == 0) msgs().answer(StandardButton::Yes);
    if (resposta == 1) msgs().answer(StandardButton::No);
    if (resposta == 2) msgs().answerClose();
    click(id);
    if (resposta < 0) {
        QVERIFY(msgs().shown().isEmpty());
    } else {
        QCOMPARE(msgs().shown().size(), 1);
        QCOMPARE(msgs().last().title, titulo);
        QCOMPARE(msgs().last().text, texto);
        QCOMPARE(int(msgs().last().icon), icone);
        QCOMPARE(msgs().last().buttons, (QStringList{"Sim", "Não"}));
        QCOMPARE(msgs().last().defaultButton, padrao);
    }
    // A declined question ends the click before the observation editor opens.
    QCOMPARE(eventos().filter("obs ").size(), executa ? 1 : 0);
    QCOMPARE(record.criados, executa ? 1 : 0);
    QCOMPARE(eventos().contains("gera"), executa);
    QVERIFY(msgs().problems().isEmpty());
}

void TestLauncher::observationCancelledCreatesNoForm()
{
    chooseMonth(4);
    confirmaObservacao_ = false;
    click("LC101/04");
    // The log stops at the observation: no template load, print settings or form follow.
    QCOMPARE(eventos(), QStringList{"obs 13 4 mês 4"});
    QCOMPARE(record.criados, 0);
    QVERIFY(msgs().shown().isEmpty());
}

void TestLauncher::standardSequence()
{
    chooseMonth(3);
    click("LC101/05");
    // Full order for a box with a template and an observation: observation, template, print
    // settings, output, show, generate, print, close, release.
    QCOMPARE(eventos(), (QStringList{"obs 13 5 mês 3", "layout VELMAR_05.RTM", "config", "destino impressora 3 3",
                                     "mostra VELMAR Teste", "gera", "imprime", "fecha", "liberado"}));
    // Tag equals the chosen month.
    QCOMPARE(record.tag, 3);
    // The form receives the very observations object given in the hooks.
    QCOMPARE(record.observations, linhaObs_.get());
    QCOMPARE(record.criados, 1);
    QCOMPARE(record.liberados, 1);

    // No template named: no layout step; no observation: none handed to the report.
    record = Registro{};
    click("EMENDA29/03");
    QCOMPARE(eventos(), (QStringList{"config", "destino impressora 3 3", "mostra VELMAR Teste", "gera", "imprime", "fecha",
                                     "liberado"}));
    QCOMPARE(record.observations, nullptr);

    // The template by exercise: Anexo 02 of IN14-ENSINO in 2005, with the observation of IN 014.
    record = Registro{};
    ctx_.mexer = "2005";
    ctx_.VarAno = 2005;
    click("IN14-ENSINO/02");
    // The month is still 3 from the first click. Only the first two events are checked here.
    QCOMPARE(eventos().mid(0, 2), (QStringList{"obs 14 2 mês 3", "layout VELMAR_E2.RTM"}));
}

void TestLauncher::boxQuestionSetsTheFormOption_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("resposta");   // 0 Yes, 1 No, 2 closed
    QTest::addColumn<QString>("opcao");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("valor");
    // Closing the question counts as 'Não'. In every row the form gets exactly one option.
    QTest::newRow("02 Yes") << "LC101/02" << 5 << 0 << "ImpZeradas" << "Deseja imprimir contas com saldo zerado?" << "Sim";
    QTest::newRow("02 No") << "LC101/02" << 5 << 1 << "ImpZeradas" << "Deseja imprimir contas com saldo zerado?" << "Não";
    QTest::newRow("18 Yes") << "LC101/18" << 12 << 0 << "ImpRemanejamento" << "Deseja imprimir os remanejamentos?" << "Sim";
    QTest::newRow("18 closed") << "LC101/18" << 12 << 2 << "ImpRemanejamento" << "Deseja imprimir os remanejamentos?"
                               << "Não";
}

void TestLauncher::boxQuestionSetsTheFormOption()
{
    QFETCH(QString, id);
    QFETCH(int, mes);
    QFETCH(int, resposta);
    QFETCH(QString, opcao);
    QFETCH(QString, texto);
    QFETCH(QString, valor);
    chooseMonth(mes);
    if (resposta == 0) msgs().answer(StandardButton::Yes);
    if (resposta == 1) msgs().answer(StandardButton::No);
    if (resposta == 2) msgs().answerClose();
    click(id);
    QCOMPARE(msgs().shown().size(), 1);
    QCOMPARE(msgs().last().title, QString("CONFIRMAÇÃO"));
    QCOMPARE(msgs().last().text, texto);
    QCOMPARE(msgs().last().icon, MessageIcon::Question);
    QCOMPARE(msgs().last().buttons, (QStringList{"Sim", "Não"}));
    // The answer reaches the form as the text 'Sim' or 'Não' under the box's option name.
    QCOMPARE(record.options.value(opcao), valor);
    QCOMPARE(record.options.size(), 1);
    // Asked after the print settings, before the form is shown.
    const int config = int(eventos().indexOf("config"));
    QVERIFY(config >= 0 && config < eventos().indexOf("mostra VELMAR Teste"));
}

void TestLauncher::formReleasedAfterAFailure()
{
    // A failing generate action: the error leaves the launcher, the form does not stay.
    chooseMonth(8);
    // Makes SpeedButton1Click throw right after logging 'gera'.
    record.falhaAoGerar = true;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, click("LC101/04"));
    QCOMPARE(record.criados, 1);
    QCOMPARE(record.liberados, 1);
    // The destructor ran last: the exception left showAndGenerate before 'fecha'.
    QCOMPARE(eventos().last(), QString("liberado"));

    // A failing step before it (an unreadable template): released, never generated.
    record = Registro{};
    // hooks() gives the launcher's own hooks, so this replacement takes effect on the next click.
    launcher_->hooks().loadLayout = [](ReportForm&, const QString&) { throw std::runtime_error("layout ilegível"); };
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, click("LC101/05"));
    QCOMPARE(record.criados, 1);
    QCOMPARE(record.liberados, 1);
    // The template load comes before generation, so its throw skips 'gera' entirely.
    QVERIFY(!eventos().contains("gera"));
}

void TestLauncher::entryStepForAnnexes06And24_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("mexer");
    QTest::addColumn<int>("resposta");   // -1 no question, 0 Yes, 1 No
    QTest::addColumn<QStringList>("inicio");
    // Month is 12 in every row. For 06, 2008 asks nothing while 2009 asks; 24 asks already in
    // 2004. The entry step is logged before the observation step.
    QTest::newRow("06 in 2008: no entry step") << "LC101/06" << "2008" << -1 << QStringList{"obs 13 6 mês 12"};
    QTest::newRow("06 in 2009, Yes") << "LC101/06" << "2009" << 0
                                     << QStringList{"digitação 06 ano 2013 mês 12 vínculo 01/002 editar", "obs 13 6 mês 12"};
    QTest::newRow("24, No") << "LC101/24" << "2004" << 1
                            << QStringList{"digitação 24 ano 2013 mês 12 vínculo 01/002 fechar", "obs 13 24 mês 12"};
}

void TestLauncher::entryStepForAnnexes06And24()
{
    QFETCH(QString, id);
    QFETCH(QString, mexer);
    QFETCH(int, resposta);
    QFETCH(QStringList, inicio);
    chooseMonth(12);
    ctx_.mexer = mexer;   // the entry step follows mexer; the screen gets VarAno
    ctx_.edVingrupo = "01";
    ctx_.edVinCodigo = "002";
    if (resposta == 0) msgs().answer(StandardButton::Yes);
    if (resposta == 1) msgs().answer(StandardButton::No);
    click(id);
    QCOMPARE(eventos().mid(0, inicio.size()), inicio);
    // With either answer the report still runs to generation.
    QVERIFY(eventos().contains("gera"));
    QCOMPARE(msgs().shown().size(), resposta < 0 ? 0 : 1);
    if (resposta >= 0) {
        QCOMPARE(msgs().last().title, QString("ATENÇÃO"));
        QCOMPARE(msgs().last().text, QString("Deseja editar as informações?"));
        QCOMPARE(msgs().last().defaultButton, QString("Não"));
    }
}

void TestLauncher::annexChoiceFor08And09_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("escolha");   // -1 closed
    QTest::addColumn<QStringList>("esperado");
    // Choice 0 is Anexo 08 and 1 is Anexo 09, whichever box asks. Choice 2 is the Cancelar button
    // and, like closing, logs nothing.
    QTest::newRow("08") << "ENSINO/INSTRUCOES" << 0 << QStringList{"IN14 8 ano 2004 mês 6"};
    QTest::newRow("09") << "IN14-ENSINO/DIGITAR" << 1 << QStringList{"IN14 9 ano 2004 mês 6"};
    QTest::newRow("cancel") << "ENSINO/INSTRUCOES" << 2 << QStringList{};
    QTest::newRow("closed") << "ENSINO/INSTRUCOES" << -1 << QStringList{};
}

void TestLauncher::annexChoiceFor08And09()
{
    QFETCH(QString, id);
    QFETCH(int, escolha);
    QFETCH(QStringList, esperado);
    ctx_.mexer = "2004";
    ctx_.VarAno = 2004;
    chooseMonth(6);
    if (escolha < 0)
        msgs().answerClose();
    else
        msgs().answerChoice(escolha);
    click(id);
    QCOMPARE(eventos(), esperado);
    QCOMPARE(msgs().shown().size(), 1);
    QCOMPARE(msgs().last().title, QString("Escolha o Anexo!"));
    QCOMPARE(msgs().last().text, QString("Qual o Anexo ?"));
    // Each '&' marks the accelerator letter of its button.
    QCOMPARE(msgs().last().buttons, (QStringList{"Anexo 0&8", "Anexo 0&9", "&Cancelar"}));
    QVERIFY(msgs().problems().isEmpty());
}

void TestLauncher::councillorsScreenWithoutChecks()
{
    // These context fields pass straight into the councillors' screen input.
    ctx_.LGRUPO = "SAÚDE";
    ctx_.VarEntidade = "2";
    ctx_.VarEntidadeNome = "FUNDO MUNICIPAL";
    ctx_.VarOrdenaDespesaNome = "FULANO";
    click("LC101/21");   // no month: no message, the screen opens without one
    QVERIFY(msgs().shown().isEmpty());
    // No month gives Tag 0 and an empty month text. No form is created, and no observation or
    // print step runs.
    QCOMPARE(eventos(), QStringList{"vereadores Tag 0 '' SAÚDE 2 FUNDO MUNICIPAL FULANO"});
    eventos().clear();
    chooseMonth(5);
    click("LC101/21");
    // After choosing month 5, both Tag and the month name follow it.
    QCOMPARE(eventos(), QStringList{"vereadores Tag 5 'Maio' SAÚDE 2 FUNDO MUNICIPAL FULANO"});
    QCOMPARE(record.criados, 0);
}

void TestLauncher::noticesAndIdleBoxes()
{
    click("LC101/03");   // no month needed
    QCOMPARE(msgs().last().title, QString("Atenção"));
    QCOMPARE(msgs().last().text,
             QString("Para imprimir esse anexo, entre no módulo < CONTAS - CONTA CORRENTE - CONCILIAÇÃO BANCÁRIA >. "));
    QCOMPARE(msgs().last().icon, MessageIcon::Information);
    click("EMENDA29/01");
    QCOMPARE(msgs().last().text, QString("Para se ter um acompanhamento periódico do percentual aplicado na saúde! Entre no "
                                        "módulo Principal do KLAV no menu LC101 - Modelos STN - Anexos 560 - Anexo nº XVII "));
    // Unlike the first notice, this one has no icon and a single OK button.
    QCOMPARE(msgs().last().icon, MessageIcon::None);
    QCOMPARE(msgs().last().buttons, QStringList{"OK"});
    QCOMPARE(msgs().shown().size(), 2);

    // Greyed and hidden boxes do nothing at all.
    click("LC101/26");
    click("LC101/08-OCULTO");
    QCOMPARE(msgs().shown().size(), 2);
    // Neither box adds a message or an event.
    QVERIFY(eventos().isEmpty());
}

void TestLauncher::unavailableBoxSaysSoBeforeAsking()
{
    // A report form this version does not have: the notice, and nothing asked, even
    // without a month.
    CatalogueBox semForm = withFake("LC101/13");
    // A name that no registration provides.
    semForm.formName = "TFrmQueNaoExiste";
    launcher_->click(semForm);
    QCOMPARE(msgs().shown().size(), 1);
    // The unavailable notice comes before the month check, so no month message shows.
    QCOMPARE(msgs().last().text, unavailableText());
    QCOMPARE(msgs().last().title, QString("Atenção"));
    QVERIFY(eventos().isEmpty());

    // A screen that has not landed: the same.
    msgs().clear();
    // Clearing a hook makes each box that needs it unavailable, as isAvailable reports below.
    launcher_->hooks().councillors = nullptr;
    launcher_->hooks().xmlEntry = nullptr;
    QVERIFY(!launcher_->isAvailable(withFake("LC101/21")));
    QVERIFY(!launcher_->isAvailable(withFake("LC101/24")));
    QVERIFY(launcher_->isAvailable(withFake("LC101/04")));
    chooseMonth(12);
    // LC101/24 needs the entry step, whose hook was cleared. So it stops with the notice, even
    // with a month chosen.
    click("LC101/24");
    QCOMPARE(msgs().shown().size(), 1);
    QCOMPARE(msgs().last().text, unavailableText());
    QVERIFY(eventos().isEmpty());

    // Without the observation editor no box with an observation runs.
    launcher_->hooks().observationOk = nullptr;
    QVERIFY(!launcher_->isAvailable(withFake("LC101/04")));
    // EMENDA29/02 has no observation step and stays available.
    QVERIFY(launcher_->isAvailable(withFake("EMENDA29/02")));
}

void TestLauncher::modalKind()
{
    chooseMonth(9);
    click("ENSINO/09A");
    // The modal kind skips the observation, template and generate steps. Only print settings,
    // output, the modal call and the release are logged.
    QCOMPARE(eventos(), (QStringList{"config", "destino impressora 3 9", "modal Tag 9", "liberado"}));
    launcher_->hooks().showModal = nullptr;
    // With showModal cleared, a modal box is unavailable.
    QVERIFY(!launcher_->isAvailable(withFake("ENSINO/09B")));
}

QTEST_GUILESS_MAIN(TestLauncher)
#include "tst_launcher.moc"
