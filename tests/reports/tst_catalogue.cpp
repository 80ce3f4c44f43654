// The report catalogue as data: the boxes of each page, their identifiers, what each box
// checks and runs in each exercise, and the instruction selector's pages.

#include <QtTest>

#include <QProcess>
#include <QRegularExpression>
#include <set>

#include "reports/Catalogue.h"
#include "reports/ReportRegistry.h"

using namespace velmar::reports;

namespace {

// Looks up a box by identifier and aborts the whole run with qFatal when the identifier is
// unknown, so a misspelt id in a data row stops the test instead of dereferencing null.
const CatalogueBox& box(const QString& id)
{
    const CatalogueBox* c = Catalogue::standard().byId(id);
    if (!c) qFatal("no box %s", qPrintable(id));
    return *c;
}

}  // namespace

// Tests the static box table of Catalogue and its lookups. Only the last slot launches the CLI,
// and it checks the CLI's listing against the same table.
class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    void boxesPerPage_data();
    void boxesPerPage();
    void identifiersAreUniqueAndFollowTheCaption();
    void captionsKeepTheirSpacing_data();
    void captionsKeepTheirSpacing();
    void checksAndKinds_data();
    void checksAndKinds();
    void formAndTemplateByExercise_data();
    void formAndTemplateByExercise();
    void observationKeyByExercise();
    void visibilityAndScreensByExercise();
    void instructionSelector_data();
    void instructionSelector();
    void availabilityFollowsTheRegistry();
    void cliListsEveryBox();
};

// The per-page counts 25 + 5 + 11 + 6 + 19 + 4 add up to 70, the total that boxesPerPage checks on
// every row.
void TestCatalogue::boxesPerPage_data()
{
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<int>("caixas");
    QTest::newRow("LC101") << "LC101" << 25;
    QTest::newRow("EMENDA29") << "EMENDA29" << 5;
    QTest::newRow("ENSINO") << "ENSINO" << 11;
    QTest::newRow("IN14-SAÚDE") << "IN14-SAÚDE" << 6;
    QTest::newRow("IN14-ENSINO") << "IN14-ENSINO" << 19;
    QTest::newRow("GERENCIAIS") << "GERENCIAIS" << 4;
}

// Every row also checks the overall total, so a box moved from one page to another fails the page
// counts but not the total.
void TestCatalogue::boxesPerPage()
{
    QFETCH(QString, pagina);
    QFETCH(int, caixas);
    QCOMPARE(int(Catalogue::standard().onPage(pagina).size()), caixas);
    QCOMPARE(int(Catalogue::standard().boxes().size()), 70);
    QVERIFY(Catalogue::pages().contains(pagina));
}

// Identifiers must be unique ignoring case, must begin with the id form of their page, and must
// contain only A–Z, 0–9, '/' and '-'. For captions of the form "Anexo NN - ...", the part after
// '/' must equal the annex number.
void TestCatalogue::identifiersAreUniqueAndFollowTheCaption()
{
    std::set<QString> ids;
    // Captures the two-digit number with an optional A–C letter, and an optional "-(a)"/"-(b)"
    // suffix. For example, "Anexo 09 -(a) Demonstrativo..." gives "09" and "a", so the expected id
    // part is "09A".
    static const QRegularExpression annex(R"(^Anexo (\d\d[A-C]?)(?: -\(([ab])\))? - )");
    for (const CatalogueBox& c : Catalogue::standard().boxes()) {
        QVERIFY2(ids.insert(c.id.toUpper()).second, qPrintable("duplicate " + c.id));
        // pageOfId turns the page name into the id prefix. For example, page "IN14-SAÚDE" is
        // reached through ids like "IN14-SAUDE/16", since the next check forbids the accented
        // letter.
        QVERIFY2(c.id.startsWith(Catalogue::pageOfId(c.page) + "/"), qPrintable(c.id));
        QVERIFY2(!c.id.contains(QRegularExpression("[^A-Z0-9/-]")), qPrintable(c.id));   // typed on command lines
        const auto m = annex.match(c.caption);
        // Captions without the annex pattern, such as "INSTRUÇÕES" or the typed-values box, are
        // exempt from the naming rule.
        if (!m.hasMatch()) continue;
        const QString number = m.captured(1) + m.captured(2).toUpper();
        const QString own = c.id.section('/', 1);
        // Only the hidden old "Anexo 08" of LC101 carries a suffix.
        if (c.kind == BoxKind::Hidden)
            QCOMPARE(own, number + "-OCULTO");
        else
            QCOMPARE(own, number);
    }
    // Looks up "gerenciais/3" in lower case, so byId must accept an id regardless of case.
    QCOMPARE(box("gerenciais/3").caption, QString("Quadro Comparativo para Análise da Execução Orçamentária (Por Função)"));
    QCOMPARE(box("ENSINO/INSTRUCOES").caption, QString("INSTRUÇÕES"));
    QCOMPARE(box("IN14-ENSINO/DIGITAR").caption, QString("Digitar/Importar Valores Anexos 08 e 09 (Mensal)"));
    QVERIFY(!Catalogue::standard().byId("LC101/99"));
}

// Captions are compared exactly, so trailing spaces, double spaces and the odd "-(a)" spacing must
// be kept as they are.
void TestCatalogue::captionsKeepTheirSpacing_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("legenda");
    QTest::newRow("trailing space") << "ENSINO/03"
                                    << "Anexo 03 - Especificação dos Restos a Pagar Pagos ( EI , EF  e Conta=FA) ";
    QTest::newRow("double space") << "ENSINO/07"
        << "Anexo 07 - Despesas Realizadas c/ Recursos do Fundef na Remun. do Magistério  e Cap. Prof. Leigos";
    QTest::newRow("09(a)") << "ENSINO/09A"
        << "Anexo 09 -(a) Demonstrativo de Resultados Físicos-Financeiros Gerais - Despesa Empenhada";
    QTest::newRow("hidden 08") << "LC101/08-OCULTO"
                               << "Anexo 08 - Rol de Responsáveis por Desvios, Alcances e Pagamentos Indevidos";
    QTest::newRow("08") << "LC101/08"
                        << "Anexo 08 - Rol de Responsáveis por Desvios, Alcances e Pagamentos Indevidos (Mensal)";
    QTest::newRow("IN14-SAÚDE 16") << "IN14-SAUDE/16"
        << "Anexo 16 - Despesas inscr. RP com recur. vinc. as ações de saúde  exc. conv, PAB, MAC/AIH, SIA/SUS, e "
           "outros rec. Vinc. (Anual)";
}

void TestCatalogue::captionsKeepTheirSpacing()
{
    QFETCH(QString, id);
    QFETCH(QString, legenda);
    QCOMPARE(box(id).caption, legenda);
}

// verificacoes is the text that checksText() builds from the box's checks. tipo holds BoxKind as
// an int so it can be a QTest column, and menu is the popup name, or "" when the box has none.
void TestCatalogue::checksAndKinds_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("verificacoes");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("menu");
    const int run = int(BoxKind::Run);
    QTest::newRow("LC101/01") << "LC101/01" << "M, O(13, 1)" << run << "";
    QTest::newRow("LC101/03 notice") << "LC101/03" << "" << int(BoxKind::Notice) << "";
    QTest::newRow("LC101/05") << "LC101/05" << "M, O(13, 5)" << run << "pop1";
    QTest::newRow("LC101/06") << "LC101/06" << "M, D(06) de 2009, O(13, 6)" << run << "";
    QTest::newRow("LC101/08 hidden") << "LC101/08-OCULTO" << "" << int(BoxKind::Hidden) << "";
    QTest::newRow("LC101/10A") << "LC101/10A" << "M, A, O(13, 10A)" << run << "";
    QTest::newRow("LC101/13") << "LC101/13" << "M, A', O(13, 13)" << run << "";
    QTest::newRow("LC101/19") << "LC101/19" << "M-, O(13, 19)" << run << "";
    QTest::newRow("LC101/20") << "LC101/20" << "M-, O(13, 20)" << run << "";
    QTest::newRow("LC101/24") << "LC101/24" << "M, A, D(24), O(13, 24)" << run << "";
    QTest::newRow("LC101/26") << "LC101/26" << "" << int(BoxKind::Disabled) << "";
    QTest::newRow("LC101/21") << "LC101/21" << "" << int(BoxKind::Councillors) << "";
    QTest::newRow("EMENDA29/01") << "EMENDA29/01" << "" << int(BoxKind::Notice) << "";
    QTest::newRow("EMENDA29/02") << "EMENDA29/02" << "M" << run << "";
    QTest::newRow("EMENDA29/05") << "EMENDA29/05" << "" << int(BoxKind::Disabled) << "";
    QTest::newRow("ENSINO/09B") << "ENSINO/09B" << "M" << int(BoxKind::Modal) << "";
    QTest::newRow("ENSINO/INSTRUCOES") << "ENSINO/INSTRUCOES" << "M" << int(BoxKind::Choose0809) << "";
    QTest::newRow("IN14-SAUDE/13A") << "IN14-SAUDE/13A" << "M, O(17, 13A)" << run << "PopS13";
    QTest::newRow("IN14-SAUDE/16") << "IN14-SAUDE/16" << "M, B, O(14, 16)" << run << "PopS16";
    QTest::newRow("IN14-ENSINO/02") << "IN14-ENSINO/02" << "M, O(14 até 2005, 17 de 2006, 2)" << run << "PopE2";
    QTest::newRow("IN14-ENSINO/10A") << "IN14-ENSINO/10A" << "M, O(14, 10)" << run << "";
    QTest::newRow("IN14-ENSINO/09A") << "IN14-ENSINO/09A" << "M, O(22, 9A)" << run << "PopE9";
    QTest::newRow("IN14-ENSINO/11C") << "IN14-ENSINO/11C" << "M, B, O(14, 11C)" << run << "";
    QTest::newRow("GERENCIAIS/4") << "GERENCIAIS/4" << "M, O(99, 4)" << run << "";
}

// Besides the row's own box, every row recounts the whole table: six boxes are not enabled, and
// exactly two are notices, which are LC101/03 and EMENDA29/01 from the rows above.
void TestCatalogue::checksAndKinds()
{
    QFETCH(QString, id);
    QFETCH(QString, verificacoes);
    QFETCH(int, tipo);
    QFETCH(QString, menu);
    const CatalogueBox& c = box(id);
    QCOMPARE(c.checksText(), verificacoes);
    QCOMPARE(int(c.kind), tipo);
    QCOMPARE(c.menu, menu);

    // Across the whole table: six boxes do nothing, two only show a notice.
    int withoutAction = 0, avisos = 0;
    for (const CatalogueBox& k : Catalogue::standard().boxes()) {
        withoutAction += !k.isEnabled();
        avisos += k.kind == BoxKind::Notice;
    }
    QCOMPARE(withoutAction, 6);
    QCOMPARE(avisos, 2);
}

// mexer and varAno form the ExerciseYear that picks the form and the template. An empty string
// means the box has none, as with the councillors form and the notice.
void TestCatalogue::formAndTemplateByExercise_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("mexer");
    QTest::addColumn<int>("varAno");
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QString>("modelo");
    QTest::newRow("01 2012") << "LC101/01" << 2012 << 2012 << "TFrmAnexo01" << "";
    QTest::newRow("01 2013") << "LC101/01" << 2013 << 2013 << "TFrmAnexo01_2013" << "";
    QTest::newRow("06 2008") << "LC101/06" << 2008 << 2008 << "TFrmAnexo06" << "";
    QTest::newRow("06 2009") << "LC101/06" << 2009 << 2009 << "TFrmAnexo06_2009" << "";
    QTest::newRow("05") << "LC101/05" << 2004 << 2004 << "TFrmAnexo05" << "VELMAR_05.RTM";
    QTest::newRow("08") << "LC101/08" << 2013 << 2013 << "TFrmAnexo08" << "VELMAR_08.RTM";
    QTest::newRow("E1 ENSINO") << "ENSINO/01" << 2004 << 2004 << "TFrmEnsino1" << "VELMAR_E1.RTM";
    QTest::newRow("E1 IN14") << "IN14-ENSINO/01" << 2007 << 2007 << "TFrmEnsino1" << "VELMAR_E1.RTM";
    QTest::newRow("E2 2005") << "IN14-ENSINO/02" << 2005 << 2005 << "TFrmEnsino2_2005" << "VELMAR_E2.RTM";
    QTest::newRow("E2 2006") << "IN14-ENSINO/02" << 2006 << 2006 << "TFrmEnsino2_2006" << "VELMAR_E2_2006.RTM";
    QTest::newRow("E3 2006") << "IN14-ENSINO/03" << 2006 << 2006 << "TFrmEnsino3_2005" << "VELMAR_E3.RTM";
    QTest::newRow("E3 2007") << "IN14-ENSINO/03" << 2007 << 2007 << "TFrmEnsino3_2007" << "VELMAR_E3.RTM";
    // Anexo 03 follows VarAno, the others mexer.
    QTest::newRow("E3 by VarAno") << "IN14-ENSINO/03" << 2007 << 2006 << "TFrmEnsino3_2005" << "VELMAR_E3.RTM";
    QTest::newRow("E2 by mexer") << "IN14-ENSINO/02" << 2006 << 2005 << "TFrmEnsino2_2006" << "VELMAR_E2_2006.RTM";
    QTest::newRow("E8 2005") << "IN14-ENSINO/08" << 2005 << 2005 << "TFrmEnsino8_2005" << "VELMAR_E8.RTM";
    QTest::newRow("E8 2006") << "IN14-ENSINO/08" << 2006 << 2006 << "TFrmEnsino8_2006" << "VELMAR_E8_2006.RTM";
    QTest::newRow("E9 2005") << "IN14-ENSINO/09" << 2005 << 2005 << "TFrmEnsino9_2005" << "VELMAR_E9.RTM";
    QTest::newRow("E9 2012") << "IN14-ENSINO/09" << 2012 << 2012 << "TFrmEnsino9_2006" << "VELMAR_E9_2006.RTM";
    QTest::newRow("E9A") << "IN14-ENSINO/09A" << 2008 << 2008 << "TFrmEnsino9A_2007" << "VELMAR_E9A.RTM";
    QTest::newRow("S13A") << "IN14-SAUDE/13A" << 2007 << 2007 << "TFrmSaude13_2005A" << "VELMAR_S13A.RTM";
    QTest::newRow("G1") << "GERENCIAIS/1" << 2009 << 2009 << "TFrmGerAnaliseAplicacao" << "GER_ANALISE_APLICACAO.RTM";
    QTest::newRow("21") << "LC101/21" << 2013 << 2013 << "TFrmVereador" << "";
    QTest::newRow("03 notice") << "LC101/03" << 2013 << 2013 << "" << "";
}

void TestCatalogue::formAndTemplateByExercise()
{
    QFETCH(QString, id);
    QFETCH(int, mexer);
    QFETCH(int, varAno);
    QFETCH(QString, formulario);
    QFETCH(QString, modelo);
    // Aggregate order is mexer first, then varAno.
    const ExerciseYear ex{mexer, varAno};
    QCOMPARE(box(id).formFor(ex), formulario);
    QCOMPARE(box(id).templateFor(ex), modelo);
}

// The second check of IN14-ENSINO/02 is the observation shown as "O(14 até 2005, 17 de 2006, 2)":
// instruction 14 for 2005, 17 from 2006, and annex "2".
void TestCatalogue::observationKeyByExercise()
{
    const Check& o = box("IN14-ENSINO/02").checks.at(1);
    QCOMPARE(o.kind, Check::Kind::Observation);
    QCOMPARE(o.instruction.forYear(ExerciseYear::of(2005)), QString("14"));
    QCOMPARE(o.instruction.forYear(ExerciseYear::of(2006)), QString("17"));
    QCOMPARE(o.annex, QString("2"));
}

// A disabled box stays visible (greyed), while the hidden 08 and the typed-values box after 2006
// do not show. screensNeeded follows the D checks: LC101/06's "D(06) de 2009" needs the XML screen
// only from 2009, while LC101/24's yearless D(24) needs it always.
void TestCatalogue::visibilityAndScreensByExercise()
{
    const CatalogueBox& digitar = box("IN14-ENSINO/DIGITAR");
    QVERIFY(digitar.isVisible(ExerciseYear::of(2006)));
    QVERIFY(!digitar.isVisible(ExerciseYear::of(2007)));
    QVERIFY(!box("LC101/08-OCULTO").isVisible(ExerciseYear::of(2004)));
    QVERIFY(box("LC101/26").isVisible(ExerciseYear::of(2004)));   // greyed, not hidden

    QCOMPARE(Catalogue::screensNeeded(box("LC101/06"), ExerciseYear::of(2008)), QStringList());
    QCOMPARE(Catalogue::screensNeeded(box("LC101/06"), ExerciseYear::of(2009)), QStringList{"frmDigitacaoXML"});
    QCOMPARE(Catalogue::screensNeeded(box("LC101/24"), ExerciseYear::of(2004)), QStringList{"frmDigitacaoXML"});
    QCOMPARE(Catalogue::screensNeeded(digitar, ExerciseYear::of(2006)), QStringList{"frmDigitacaoIN14"});
    QCOMPARE(Catalogue::screensNeeded(box("LC101/21"), ExerciseYear::of(2006)), QStringList{"TFrmVereador"});
}

// paginas gives the page for selector indexes 0–4 and -1. Up to 2004 the selector has three items,
// and indexes past them (and -1) land on ENSINO; from 2005 there are four items, the extra indexes
// land on GERENCIAIS, and choosing clears the binding.
void TestCatalogue::instructionSelector_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QStringList>("paginas");   // for indexes 0..4 and -1
    QTest::addColumn<int>("itens");
    QTest::addColumn<bool>("esvazia");
    const QStringList until2004{"LC101", "EMENDA29", "ENSINO", "ENSINO", "ENSINO", "ENSINO"};
    const QStringList from2005{"LC101", "IN14-SAÚDE", "IN14-ENSINO", "GERENCIAIS", "GERENCIAIS", "GERENCIAIS"};
    QTest::newRow("2003") << 2003 << until2004 << 3 << false;
    QTest::newRow("2004") << 2004 << until2004 << 3 << false;
    QTest::newRow("2005") << 2005 << from2005 << 4 << true;
    QTest::newRow("2013") << 2013 << from2005 << 4 << true;
}

void TestCatalogue::instructionSelector()
{
    QFETCH(int, ano);
    QFETCH(QStringList, paginas);
    QFETCH(int, itens);
    QFETCH(bool, esvazia);
    const int indexes[] = {0, 1, 2, 3, 4, -1};
    // Even indexes beyond the selector's items must map to a page.
    for (int i = 0; i < 6; ++i) QCOMPARE(Catalogue::pageOfInstruction(ano, indexes[i]), paginas[i]);
    const QStringList seletor = Catalogue::selectorItems(ano);
    QCOMPARE(int(seletor.size()), itens);
    QCOMPARE(seletor[0], QString("Inst. Normativa 013/2004"));
    if (itens == 4) QCOMPARE(seletor[3], QString("Relatórios Gerenciais"));
    // Every item of the selector reaches its own page.
    QStringList alcancadas;
    for (int i = 0; i < itens; ++i) alcancadas << Catalogue::pageOfInstruction(ano, i);
    // removeDuplicates returns how many it removed, so 0 proves each selector item opens a
    // different page. For 2004 these are LC101, EMENDA29 and ENSINO.
    QCOMPARE(int(alcancadas.removeDuplicates()), 0);
    QCOMPARE(Catalogue::clearsBinding(ano), esvazia);
}

// Registers a factory that returns an empty pointer; availability only asks whether the form name
// is registered and never builds the form. The registration stays in the registry singleton for
// the rest of the run.
void TestCatalogue::availabilityFollowsTheRegistry()
{
    ReportRegistry::instance().add("TFrmTesteCatalogo", [] { return std::unique_ptr<ReportForm>(); });
    CatalogueBox c = box("LC101/04");
    c.formName = "TFrmTesteCatalogo";
    QVERIFY(Catalogue::isAvailable(c, ExerciseYear::of(2013), {}));
    c.formName = "TFrmNaoRegistrado";
    QVERIFY(!Catalogue::isAvailable(c, ExerciseYear::of(2013), {}));

    // A box needing a screen is available only when the screen is.
    CatalogueBox c24 = box("LC101/24");
    c24.formName = "TFrmTesteCatalogo";
    QVERIFY(!Catalogue::isAvailable(c24, ExerciseYear::of(2013), {}));
    QVERIFY(Catalogue::isAvailable(c24, ExerciseYear::of(2013), {"frmDigitacaoXML"}));
    QVERIFY(!Catalogue::isAvailable(box("LC101/21"), ExerciseYear::of(2013), {}));
    QVERIFY(Catalogue::isAvailable(box("LC101/21"), ExerciseYear::of(2013), {"TFrmVereador"}));

    // Notices always, greyed and hidden boxes never, the typed-values box not once hidden.
    QVERIFY(Catalogue::isAvailable(box("LC101/03"), ExerciseYear::of(2013), {}));
    // A disabled box stays unavailable even when the councillors screen is offered.
    QVERIFY(!Catalogue::isAvailable(box("LC101/26"), ExerciseYear::of(2013), {"TFrmVereador"}));
    QVERIFY(Catalogue::isAvailable(box("IN14-ENSINO/DIGITAR"), ExerciseYear::of(2006), {"frmDigitacaoIN14"}));
    QVERIFY(!Catalogue::isAvailable(box("IN14-ENSINO/DIGITAR"), ExerciseYear::of(2007), {"frmDigitacaoIN14"}));
}

// Runs the built CLI and expects one tab-separated line per box, in table order: page, id,
// caption, form (or "-") and availability. Column 3 is checked only on the sample lines below.
void TestCatalogue::cliListsEveryBox()
{
    QProcess p;
    p.start(VELMAR_CLI, {"list", "--year", "2007"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(int(lines.size()), 70);
    for (int i = 0; i < 70; ++i) {
        const CatalogueBox& c = Catalogue::standard().boxes()[size_t(i)];
        const QStringList cols = lines[i].split('\t');
        QCOMPARE(int(cols.size()), 5);
        QCOMPARE(cols[0], c.page);
        QCOMPARE(cols[1], c.id);
        QCOMPARE(cols[2], c.caption);
        QVERIFY(cols[4] == "disponível" || cols[4] == "indisponível");
    }
    // The expected availability of LC101/01 is read from this process's registry, so the line
    // holds whether or not TFrmAnexo01 is linked in.
    QVERIFY(lines.contains("LC101\tLC101/01\tAnexo 01 - Balancete do Razão (Mensal)\tTFrmAnexo01\t"
                           + QString(ReportRegistry::instance().has("TFrmAnexo01") ? "disponível" : "indisponível")));
    QVERIFY(lines.contains("IN14-ENSINO\tIN14-ENSINO/DIGITAR\tDigitar/Importar Valores Anexos 08 e 09 (Mensal)\t-\t"
                           "indisponível"));
    QVERIFY(lines.contains("LC101\tLC101/03\tAnexo 03 - Conciliação Bancária (Mensal)\t-\tdisponível"));

    // Year 2013 must list the _2013 form that formFor picks for LC101/01.
    p.start(VELMAR_CLI, {"list", "--year", "2013"});
    QVERIFY(p.waitForFinished(60000));
    QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains("\tTFrmAnexo01_2013\t"));
    // A year that is not a number must make the CLI exit with status 2.
    p.start(VELMAR_CLI, {"list", "--year", "dois mil"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 2);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
