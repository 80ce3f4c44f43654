// The paid-expense and restos a pagar annexes of page IN14-ENSINO, rendered by velmar-cli on
// hand-made exercises of 2005, 2006, 2007 and 2024 (the same rows in each, dated in the
// exercise) and read back from the PDF; the shading from the laid-out listing.
//
// Allocations (DESDIS):
//   1  EF, budgetary, entity 1, programme 0010, project 2011 (named), 3.3.90.30, binding 001/01 (R)
//   2  EF, budgetary, entity 2, project 2099 (no name row), 3.3.90.39, binding 001/01
//   3  FM, budgetary, entity 2, project 2012 (no name row), 3.1.90.11
//   4  FM, extra-budgetary 323601 (employer social security), project 2013 (no name row), no category
//   5  restos a pagar (321101)
//   6  EI, budgetary, entity 1, programme 0010, project 2030, 3.3.90.39, binding 005/02 (R)
// Bank accounts (DESCON): C1 001/01 untyped, balance 500; C3 001/01 untyped, balance 1000;
// C2 'FA'; EA1 'EA'; OUT 'XX'.
//
// The month (March):
//   commitment 11 (alloc. 1): 500 committed, liquidated, paid 300 on the 10th and 200 on the 20th from C1;
//   commitment 5 (alloc. 1): 100 committed, liquidated and paid in February;
//   commitment 12 (alloc. 2): 80 paid on the 15th from C1;
//   commitment 13 (alloc. 3): 1.000 paid on the 25th from C2; commitment 14 (alloc. 4): 150 the same day;
//   restos a pagar paid (alloc. 5): 31 EI 40 from EA1 (sub 0); 32 EF 60 from C1 (sub 2);
//   33 EF 25 from OUT; 34 FO 70 on the 2nd, 35 FM 90 on the 8th, 36 FM 10 on the 3rd from C2;
//   37 FM 5 from C1;
//   unpaid at the end of the year: 51 (alloc. 1, ALFA) 700, spread over C1 (500) and C3 (200);
//   52 (alloc. 6, BETA, binding 005/02 without accounts) 30.

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"
#include "reports/AnnexForm.h"
#include "reports/Catalogue.h"
#include "reports/LayoutMenus.h"
#include "reports/ReportRegistry.h"

Q_DECLARE_METATYPE(velmar::reports::HeaderRule)
Q_DECLARE_METATYPE(velmar::reports::SignatureRule)

using namespace velmar;
using namespace velmar::reports;
using namespace velmar::test;

namespace {

const QList<double> kExecucao2007{0, 66, 88, 110, 127, 150.28, 173.57, 196.85, 220.13, 243.42, 266.7};
const QList<double> kExecucao2005{0, 16, 32, 56, 80, 100, 127.78, 155.57, 183.35, 211.13, 238.92, 266.7};
const QList<double> kLista{0, 36, 128, 158, 190, 218, 266.7};
const QList<double> kPagos{0, 24.36, 85.25, 104.73, 141.26, 177.79, 196.06, 217.98, 242.34, 266.7};
const QList<double> kInscritos{0, 26.02, 91.07, 111.89, 150.92, 195.15, 214.66, 238.08, 266.7};

void escreveExercicio(KlavFixture& db)
{
    const QString ano = QString::number(db.year());
    auto d = [&](const char* mesDia) { return "'" + ano + "-" + mesDia + "'"; };
    insertTestClient(db);
    db.insert("TABEMPRESA", "EMPRESA, NOME", {"1, 'SECRETARIA DE EDUCAÇÃO'", "2, 'FUNDO DE EDUCAÇÃO'"});
    db.insert("VINCODIGO", "VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO",
              {"'001', '01', 'RECURSOS PRÓPRIOS', 'R'", "'005', '02', 'SALÁRIO EDUCAÇÃO', 'R'", "'002', '01', 'FUNDEB', 'F'"});
    db.insert("TABPROJATIV", "PROJATIV, NOME", {"'2011', 'Manutenção do Ensino Fundamental'"});
    db.insert("DESDIS", "FICHA, EMPRESA, PODER, ORGAO, UNIDADE, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, CFPRO, EXTRA, BALCO, TIPO, VINGRUPO, VINCODIGO",
              {"1, 1, '02', '005', '001', '361', '0010', '2011', '3.3.90.30', '12.361.0010.2011', 'N', '331', 'EF', '001', '01'",
               "2, 2, '02', '005', '001', '361', '0010', '2099', '3.3.90.39', '12.361.0010.2099', 'N', '331', 'EF', '001', '01'",
               "3, 2, '02', '005', '002', '361', '0012', '2012', '3.1.90.11', '12.361.0012.2012', 'N', '331', 'FM', '002', '01'",
               "4, 2, '02', '005', '002', NULL, NULL, '2013', NULL, NULL, 'S', '323601', 'FM', '002', '01'",
               "5, 1, '02', '005', '001', NULL, NULL, NULL, NULL, NULL, 'S', '321101', NULL, NULL, NULL",
               "6, 1, '02', '005', '001', '365', '0010', '2030', '3.3.90.39', '12.365.0010.2030', 'N', '331', 'EI', '005', '02'"});
    db.insert("DESFOR", "CODIF, NOME, INSMF", {"10, 'ALFA LTDA', '11.111.111/0001-11'", "20, 'BETA SA', '22.222.222/0001-22'"});
    db.insert("DESCON", "CONTA, BANCO, AGENCIA, EMPRESA, VINGRUPO, VINCODIGO, TIPO, SALDO",
              {"'C1', '001', '0001', 1, '001', '01', NULL, 500", "'C3', '001', '0001', 1, '001', '01', NULL, 1000",
               "'C2', '104', '0002', 2, '002', '01', 'FA', 0", "'EA1', '001', '0003', 1, '001', '01', 'EA', 0",
               "'OUT', '001', '0004', 1, '001', '01', 'XX', 0"});
    db.insert("DESPES", "PKEMP, NEMPG, DATAE, TPEM, TIPO, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC, CATEC_ANT, CFPRO_ANT",
              {"1, 11, " + d("03-05") + ", 'OR', 'EF', 1, 10, '001', '01', 500, 'P-11', NULL, NULL",
               "2, 5, " + d("02-10") + ", 'OR', 'EF', 1, 10, '001', '01', 100, 'P-05', NULL, NULL",
               "3, 12, " + d("03-15") + ", 'OR', 'EF', 2, 20, '001', '01', 80, 'P-12', NULL, NULL",
               "4, 13, " + d("03-25") + ", 'OR', 'FM', 3, 20, '002', '01', 1000, 'P-13', NULL, NULL",
               "5, 14, " + d("03-25") + ", 'OR', 'FM', 4, 20, '002', '01', 150, 'P-14', NULL, NULL",
               "21, 31, " + d("01-02") + ", 'OR', 'EI', 5, 10, NULL, NULL, 40, 'R-31', '3.3.90.30', '12.365.0010.2030'",
               "22, 32, " + d("01-02") + ", 'OR', 'EF', 5, 20, NULL, NULL, 60, 'R-32', '3.3.90.30', '12.361.0010.2011'",
               "23, 33, " + d("01-02") + ", 'OR', 'EF', 5, 10, NULL, NULL, 25, 'R-33', '3.3.90.30', '12.361.0010.2011'",
               "24, 34, " + d("01-02") + ", 'OR', 'FO', 5, 20, NULL, NULL, 70, 'R-34', '3.3.90.30', '12.361.0012.2012'",
               "25, 35, " + d("01-02") + ", 'OR', 'FM', 5, 10, NULL, NULL, 90, 'R-35', '3.1.90.11', '12.361.0012.2012'",
               "26, 36, " + d("01-02") + ", 'OR', 'FM', 5, 20, NULL, NULL, 10, 'R-36', '3.1.90.11', '12.361.0012.2012'",
               "27, 37, " + d("01-02") + ", 'OR', 'FM', 5, 10, NULL, NULL, 5, 'R-37', '3.1.90.11', '12.361.0012.2012'",
               "41, 51, " + d("04-01") + ", 'OR', 'EF', 1, 10, '001', '01', 700, 'P-51', NULL, NULL",
               "42, 52, " + d("04-02") + ", 'OR', 'EI', 6, 20, '005', '02', 30, 'P-52', NULL, NULL"});
    db.insert("LIQUIDACAO", "PKLIQ, PKEMP, DATAE, VALOR", {"1, 1, " + d("03-06") + ", 500", "2, 2, " + d("02-11") + ", 100"});
    db.insert("ORDPAG", "ORDPG, DATA, DTPAG, COMP, VALOR",
              {"1, " + d("03-10") + ", " + d("03-10") + ", 'S', 300", "2, " + d("03-20") + ", " + d("03-20") + ", 'S', 200",
               "3, " + d("02-12") + ", " + d("02-12") + ", 'S', 100", "4, " + d("03-15") + ", " + d("03-15") + ", 'S', 80",
               "5, " + d("03-25") + ", " + d("03-25") + ", 'S', 1150"});
    db.insert("ORDPAGEMP", "PKOPE, ORDPG, PKEMP, VALOR",
              {"1, 1, 1, 300", "2, 2, 1, 200", "3, 3, 2, 100", "4, 4, 3, 80", "5, 5, 4, 1000", "6, 5, 5, 150"});
    db.insert("RATEIO_PAGAMENTO", "PKRATEIO, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, DTLAN, VALOR",
              {"1, 1, 1, 11, 0, 'C1', " + d("03-10") + ", 300", "2, 2, 1, 11, 0, 'C1', " + d("03-20") + ", 200",
               "3, 3, 2, 5, 0, 'C1', " + d("02-12") + ", 100", "4, 4, 3, 12, 0, 'C1', " + d("03-15") + ", 80",
               "5, 5, 4, 13, 0, 'C2', " + d("03-25") + ", 1000", "6, 5, 5, 14, 0, 'C2', " + d("03-25") + ", 150",
               "21, 21, 21, 31, 0, 'EA1', " + d("03-04") + ", 40", "22, 22, 22, 32, 2, 'C1', " + d("03-05") + ", 60",
               "23, 23, 23, 33, 0, 'OUT', " + d("03-07") + ", 25", "24, 24, 24, 34, 0, 'C2', " + d("03-02") + ", 70",
               "25, 25, 25, 35, 0, 'C2', " + d("03-08") + ", 90", "26, 26, 26, 36, 0, 'C2', " + d("03-03") + ", 10",
               "27, 27, 27, 37, 0, 'C1', " + d("03-09") + ", 5"});
    db.writeHome();
    db.detach();
}

// The printed lines whose money column `valor` holds an amount, or whose text says TOTAL /
// SUBTOTAL; empty columns stay "", cells joined by " | ".
QStringList tabela(const QString& pdf, const QList<double>& colunas)
{
    static const QRegularExpression dinheiro("^-?[\\d.]+,\\d\\d$");
    static const QRegularExpression total("TOTA|SUBTOTAL");
    QStringList out;
    for (const QStringList& cells : pdfColumns(pdf, colunas)) {
        bool temValor = false;
        for (const QString& c : cells) temValor = temValor || dinheiro.match(c).hasMatch();
        if (temValor || total.match(cells.join(" ")).hasMatch()) out << cells.join(" | ");
    }
    return out;
}

// The detail lines of a laid-out listing, top to bottom: whether the shading prints behind
// the line, and the text of its PAGOMES and CONTA items.
QStringList linhasSombreadas(const QString& dump)
{
    static const QRegularExpression re(R"re(^\s*detalhe/(\w+) \w+ [\d.]+,([\d.]+) \S+(?: "(.*)")?)re");
    QMap<int, QMap<QString, QString>> linhas;
    for (const QString& line : dump.split('\n')) {
        const auto m = re.match(line);
        if (!m.hasMatch()) continue;
        const bool grifa = m.captured(1) == "grifa";
        // The fields print 0,2 mm below the top of their line, where the shading starts.
        const int topo = qRound(m.captured(2).toDouble() * 100) + (grifa ? 20 : 0);
        linhas[topo][m.captured(1)] = m.captured(3);
    }
    QStringList out;
    for (const auto& itens : linhas)
        out << QString("%1 %2 %3").arg(itens.contains("grifa") ? "sombra" : "plana", itens.value("CONTA"), itens.value("PAGOMES"));
    return out;
}

}  // namespace

class TestIn14EnsinoExpense : public QObject {
    Q_OBJECT

    std::map<int, std::unique_ptr<KlavFixture>> dbs_;
    QTemporaryDir out_;

    QString render(int ano, const QString& id, const QStringList& opcoes)
    {
        const QString pdf = out_.filePath(QString("%1-%2-%3.pdf").arg(ano).arg(QString(id).replace('/', '_')).arg(opcoes.join("")));
        return renderPdf(dbs_.at(ano)->home(), QStringList{"render", id, "--yes", "--today", "2024-04-02"} + opcoes, pdf);
    }

private slots:
    void initTestCase()
    {
        for (int ano : {2005, 2006, 2007, 2024}) {
            auto db = std::make_unique<KlavFixture>(ano);
            escreveExercicio(*db);
            const QString falha = installProceduresOn(db->home());
            QVERIFY2(falha.isEmpty(), qPrintable(falha));
            dbs_[ano] = std::move(db);
        }
    }

    // year x box: the form, template and observation key of the box, where its menu's
    // "Alterar Layout do Relatório" goes, and whether the form exists.
    void catalogue_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("formulario");
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("observacao");
        QTest::addColumn<QString>("menuFormulario");
        QTest::addColumn<QString>("menuArquivo");
        QTest::addColumn<bool>("disponivel");
        struct Row { int ano; const char *id, *form, *rtm, *obs, *menuForm, *menuFile; bool ok; };
        const Row rows[] = {
            {2005, "02", "TFrmEnsino2_2005", "VELMAR_E2.RTM", "14/2", "TFrmEnsino2_2005", "VELMAR_E2.RTM", true},
            {2006, "02", "TFrmEnsino2_2006", "VELMAR_E2_2006.RTM", "17/2", "TFrmEnsino2_2006", "VELMAR_E2_2006.RTM", true},
            {2006, "03", "TFrmEnsino3_2005", "VELMAR_E3.RTM", "14/3", "TFrmEnsino3_2005", "VELMAR_E3.RTM", true},
            {2007, "03", "TFrmEnsino3_2007", "VELMAR_E3.RTM", "14/3", "TFrmEnsino3_2007", "VELMAR_E3.RTM", true},
            {2024, "03A", "TFrmEnsino3A_2006", "VELMAR_E3A.RTM", "14/3A", "TFrmEnsino3_2007", "VELMAR_E3.RTM", true},
            {2006, "03A", "TFrmEnsino3A_2006", "VELMAR_E3A.RTM", "14/3A", "TFrmEnsino3_2005", "VELMAR_E3.RTM", true},
            {2024, "04", "TFrmEnsino4_2005", "VELMAR_E4.RTM", "14/4", "TFrmEnsino4_2005", "VELMAR_E4.RTM", true},
            {2024, "05", "TFrmEnsino5_2005", "VELMAR_E5.RTM", "14/5", "TFrmEnsino5_2005", "VELMAR_E5.RTM", true},
            {2024, "06", "TFrmEnsino6_2005", "VELMAR_E6.RTM", "14/6", "TFrmEnsino6_2005", "VELMAR_E6.RTM", true},
            {2005, "08", "TFrmEnsino8_2005", "VELMAR_E8.RTM", "14/8", "TFrmEnsino8_2005", "VELMAR_E8.RTM", true},
            {2006, "08", "TFrmEnsino8_2006", "VELMAR_E8_2006.RTM", "14/8", "TFrmEnsino8_2006", "VELMAR_E8_2006.RTM", true},
            {2024, "08A", "TFrmEnsino8A_2007", "VELMAR_E8A.RTM", "22/8A", "TFrmEnsino8_2006", "VELMAR_E8_2006.RTM", true},
            {2005, "09", "TFrmEnsino9_2005", "VELMAR_E9.RTM", "14/9", "TFrmEnsino9_2005", "VELMAR_E9.RTM", true},
            {2024, "09", "TFrmEnsino9_2006", "VELMAR_E9_2006.RTM", "14/9", "TFrmEnsino9_2006", "VELMAR_E9_2006.RTM", true},
            {2024, "09A", "TFrmEnsino9A_2007", "VELMAR_E9A.RTM", "22/9A", "TFrmEnsino9_2006", "VELMAR_E9_2006.RTM", true},
            {2024, "10", "TFrmEnsino10_2005", "VELMAR_E10.RTM", "14/10", "TFrmEnsino10_2005", "VELMAR_E10.RTM", true},
            {2024, "10A", "TFrmEnsino10A_2005", "VELMAR_E10A.RTM", "14/10", "", "", true},
            {2024, "11", "TFrmEnsino11_2005", "VELMAR_E11.RTM", "14/11", "TFrmEnsino11_2005", "VELMAR_E11.RTM", true},
        };
        for (const Row& r : rows)
            QTest::addRow("%d %s", r.ano, r.id) << r.ano << QString(r.id) << QString(r.form) << QString(r.rtm)
                                                << QString(r.obs) << QString(r.menuForm) << QString(r.menuFile) << r.ok;
    }

    void catalogue()
    {
        QFETCH(int, ano);
        QFETCH(QString, id);
        QFETCH(QString, formulario);
        QFETCH(QString, modelo);
        QFETCH(QString, observacao);
        QFETCH(QString, menuFormulario);
        QFETCH(QString, menuArquivo);
        QFETCH(bool, disponivel);
        const CatalogueBox* box = Catalogue::standard().byId("IN14-ENSINO/" + id);
        QVERIFY(box);
        const ExerciseYear ex = ExerciseYear::of(ano);
        QCOMPARE(box->formFor(ex), formulario);
        QCOMPARE(box->templateFor(ex), modelo);
        QString obs;
        for (const Check& c : box->checks)
            if (c.kind == Check::Kind::Observation) obs = c.instruction.forYear(ex) + "/" + c.annex;
        QCOMPARE(obs, observacao);
        const LayoutMenu* menu = layoutMenu(box->menu);
        QCOMPARE(menu ? menu->formName.forYear(ex) : QString(), menuFormulario);
        QCOMPARE(menu ? menu->fileName.forYear(ex) : QString(), menuArquivo);
        QCOMPARE(ReportRegistry::instance().create(formulario) != nullptr, disponivel);
    }

    // Whose name heads each form, whose signatures it prints, the right-hand block and the
    // SQL window after printing.
    void declaredRules_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<HeaderRule>("header");
        QTest::addColumn<SignatureRule>("signatures");
        QTest::addColumn<bool>("rightBlock");
        QTest::addColumn<bool>("sqlWindow");
        QTest::newRow("II 2005") << "TFrmEnsino2_2005" << HeaderRule::Client << SignatureRule::ClientOnly << false << false;
        QTest::newRow("III 2005") << "TFrmEnsino3_2005" << HeaderRule::Client << SignatureRule::ClientOnly << false << true;
        for (const char* form : {"TFrmEnsino3_2007", "TFrmEnsino8A_2007", "TFrmEnsino9A_2007", "TFrmEnsino2_2006",
                                 "TFrmEnsino3A_2006", "TFrmEnsino8_2006", "TFrmEnsino9_2006", "TFrmEnsino4_2005",
                                 "TFrmEnsino5_2005", "TFrmEnsino10_2005", "TFrmEnsino10A_2005", "TFrmEnsino6_2005",
                                 "TFrmEnsino11_2005"})
            QTest::newRow(form) << QString(form) << HeaderRule::EntityClient << SignatureRule::EntityAware << true << true;
    }

    void declaredRules()
    {
        QFETCH(QString, form);
        QFETCH(HeaderRule, header);
        QFETCH(SignatureRule, signatures);
        QFETCH(bool, rightBlock);
        QFETCH(bool, sqlWindow);
        auto created = ReportRegistry::instance().create(form);
        auto* annex = dynamic_cast<AnnexForm*>(created.get());
        QVERIFY(annex);
        QCOMPARE(annex->variants().header, header);
        QCOMPARE(annex->variants().signatures, signatures);
        QCOMPARE(annex->variants().rightBlock, rightBlock);
        QCOMPARE(annex->variants().sqlTrace, sqlWindow);
        QCOMPARE(annex->relatorio().findItem(item::NomeOrdenador) != nullptr, rightBlock);
        QVERIFY(annex->relatorio().findItem(item::Memo));
        QCOMPARE(annex->relatorio().page.orientation, engine::Orientation::Landscape);
    }

    // A group paid twice in the month: one shaded line, then its two payment lines, plain,
    // repeating the key with only the month's payment; the month's paid total counts the
    // group once (500 + 80, not twice that).
    void execution_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("linhas");
        const QString chave = "2011 Manutenção do Ensino Fundamental | 3.3.90.30";
        QTest::newRow("03 2024") << 2024 << "IN14-ENSINO/03" << "3" << QStringList{
            chave + " |  |  | 500,00 | 600,00 | 500,00 | 600,00 | 500,00 | 600,00",
            chave + " | C1 | 10/03/2024 |  |  |  |  | 300,00 | ",
            chave + " | C1 | 20/03/2024 |  |  |  |  | 200,00 | ",
            "2099 | 3.3.90.39 |  |  | 80,00 | 80,00 |  |  | 80,00 | 80,00",
            "2099 | 3.3.90.39 | C1 | 15/03/2024 |  |  |  |  | 80,00 | ",
            " |  | TOTAIS |  | 580,00 | 680,00 | 500,00 | 600,00 | 580,00 | 680,00"};
        // 2005: the programme first, the year's sums only.
        QTest::newRow("03 2005") << 2005 << "IN14-ENSINO/03" << "3" << QStringList{
            "0010 | 2011 | 3.3.90.30 |  |  | 500,00 | 600,00 | 500,00 | 600,00 | 500,00 | 600,00",
            "0010 | 2011 | 3.3.90.30 | C1 | 10/03/2005 |  |  |  |  | 300,00 | ",
            "0010 | 2011 | 3.3.90.30 | C1 | 20/03/2005 |  |  |  |  | 200,00 | ",
            "0010 | 2099 | 3.3.90.39 |  |  | 80,00 | 80,00 |  |  | 80,00 | 80,00",
            "0010 | 2099 | 3.3.90.39 | C1 | 15/03/2005 |  |  |  |  | 80,00 | ",
            " |  |  | TOTAIS |  |  | 680,00 |  | 600,00 |  | 680,00"};
        // Infant education, in April: committed only.
        QTest::newRow("02 2005 infant") << 2005 << "IN14-ENSINO/02" << "4" << QStringList{
            "0010 | 2030 | 3.3.90.39 |  |  | 30,00 | 30,00 |  |  |  | ", " |  |  | TOTAIS |  |  | 30,00 |  | 0,00 |  | 0,00"};
    }

    void execution()
    {
        QFETCH(int, ano);
        QFETCH(QString, id);
        QFETCH(QString, mes);
        QFETCH(QStringList, linhas);
        const QString pdf = render(ano, id, {"--month", mes});
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(tabela(pdf, ano == 2005 ? kExecucao2005 : kExecucao2007).join("\n"), linhas.join("\n"));
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(QString::fromUtf8("I. ESPECIFICAÇÃO DAS DESPESAS PAGAS")));
        QCOMPARE(text.contains("Programa"), ano == 2005);
        // The 2005 forms: the client, left and centre signatures only.
        QVERIFY(text.contains("PREFEITURA MUNICIPAL DE TESTE"));
        QVERIFY(text.contains("Ana Prefeita") && text.contains("Bruno Contador"));
    }

    void shading()
    {
        const QString dump = cliDump(dbs_.at(2024)->home(), {"render", "IN14-ENSINO/03", "--month", "3", "--today", "2024-04-02"});
        QCOMPARE(linhasSombreadas(dump), (QStringList{"sombra  500,00", "plana C1 300,00", "plana C1 200,00",
                                                       "sombra  80,00", "plana C1 80,00"}));
    }

    // The payment lists: only III A narrows to the entity; Anexo 08 keeps the employer's
    // social security (3236, "FM") under "EXTRA", whose project-activity has no name row, and
    // a budgetary line whose project-activity has none prints the code alone.
    void paymentList_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QStringList>("linhas");
        const QString a11 = "P-11 | 2011 - Manutenção do Ensino Fundamental | 3.3.90.30 | C1 | ";
        QTest::newRow("03A all") << 2024 << "IN14-ENSINO/03A" << QStringList{"--month", "3"}
                                 << QStringList{a11 + "10/03/2024 | 300,00", a11 + "20/03/2024 | 200,00",
                                                "P-12 | 2099 | 3.3.90.39 | C1 | 15/03/2024 | 80,00", " |  |  | TOTAIS |  | 580,00"};
        QTest::newRow("03A entity 1") << 2024 << "IN14-ENSINO/03A" << QStringList{"--month", "3", "--entity", "1"}
                                      << QStringList{a11 + "10/03/2024 | 300,00", a11 + "20/03/2024 | 200,00",
                                                     " |  |  | TOTAIS |  | 500,00"};
        const QStringList oito{"P-13 | 2012 | 3.1.90.11 | C2 | 25/03/2006 | 1.000,00",
                               "P-14 | EXTRA - Desp. Patr. Previdenciárias |  | C2 | 25/03/2006 | 150,00",
                               " |  |  | TOTAIS |  | 1.150,00"};
        QTest::newRow("08 2006") << 2006 << "IN14-ENSINO/08" << QStringList{"--month", "3"} << oito;
        QTest::newRow("08 2006 entity 1 ignored") << 2006 << "IN14-ENSINO/08" << QStringList{"--month", "3", "--entity", "1"} << oito;
    }

    void paymentList()
    {
        QFETCH(int, ano);
        QFETCH(QString, id);
        QFETCH(QStringList, opcoes);
        QFETCH(QStringList, linhas);
        const QString pdf = render(ano, id, opcoes);
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(tabela(pdf, kLista).join("\n"), linhas.join("\n"));
        QCOMPARE(pdfText(pdf).contains(QString::fromUtf8("SECRETARIA DE EDUCAÇÃO")), opcoes.contains("--entity"));
    }

    // Restos a pagar paid: a sub-number other than 0 follows the number; 04 and 05 split the
    // education payments by the account's type (an untyped account goes to 05), 10 and 10A the
    // fund's, 10 in groups of FM then FO with their subtotals.
    void paid_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("linhas");
        const QString cf = "12.361.0010.2011", cfi = "12.365.0010.2030", cff = "12.361.0012.2012";
        QTest::newRow("04") << "IN14-ENSINO/04" << QStringList{
            "R-31 | ALFA LTDA | 31 | " + cfi + " | EI - ENS. INFANTIL | 04/03/2024 | EA1 | 40,00 | 40,00",
            " |  |  |  |  |  | TOTAL PAGO |  | 40,00"};
        QTest::newRow("05") << "IN14-ENSINO/05" << QStringList{
            "R-32 | BETA SA | 32/2 | " + cf + " | EF - ENS. FUNDAMENTAL | 05/03/2024 | C1 | 60,00 | 60,00",
            "R-33 | ALFA LTDA | 33 | " + cf + " | EF - ENS. FUNDAMENTAL | 07/03/2024 | OUT | 25,00 | 25,00",
            " |  |  |  |  |  | TOTAL PAGO |  | 85,00"};
        QTest::newRow("10") << "IN14-ENSINO/10" << QStringList{
            "R-36 | BETA SA | 36 | " + cff + " | FM - FUNDEB (60%) | 03/03/2024 | C2 | 10,00 | 10,00",
            "R-35 | ALFA LTDA | 35 | " + cff + " | FM - FUNDEB (60%) | 08/03/2024 | C2 | 90,00 | 90,00",
            " |  |  | SUBTOTAL | FM - FUNDEB (60%) |  |  |  | 100,00",
            "R-34 | BETA SA | 34 | " + cff + " | FO - FUNDEB (40%) | 02/03/2024 | C2 | 70,00 | 70,00",
            " |  |  | SUBTOTAL | FO - FUNDEB (40%) |  |  |  | 70,00",
            " |  |  |  |  |  | TOTAL PAGO |  | 170,00"};
        QTest::newRow("10A") << "IN14-ENSINO/10A" << QStringList{
            "R-37 | ALFA LTDA | 37 | " + cff + " | FM - FUNDEB (60%) | 09/03/2024 | C1 | 5,00 | 5,00",
            " |  |  | SUBTOTAL | FM - FUNDEB (60%) |  |  |  | 5,00",
            " |  |  |  |  |  | TOTAL PAGO |  | 5,00"};
    }

    void paid()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, linhas);
        const QString pdf = render(2024, id, {"--month", "3"});
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(tabela(pdf, kPagos).join("\n"), linhas.join("\n"));
        const QString text = pdfText(pdf);
        // After 2005: "Tipo" over the resource column, no "Recurso"; the legend on 04 and 05.
        QVERIFY(text.contains("Tipo") && !text.contains("Fonte") && !text.contains("Recurso"));
        QCOMPARE(text.contains("EO - ENSINO OUTROS"), !id.contains("/10"));
    }

    void paidUpTo2005()
    {
        const QString text = pdfText(render(2005, "IN14-ENSINO/05", {"--month", "3"}));
        QVERIFY(text.contains("Fonte") && text.contains("Recurso") && !text.contains("Tipo"));
        QVERIFY(!text.contains("EO - ENSINO OUTROS"));
        QVERIFY(text.contains("85,00"));
    }

    // Restos a pagar inscribed: commitment 51 split over C1 and C3 prints twice with "*",
    // together; a typed group with no code keeps its own commitments and accounts; the date
    // column of Anexo 06 goes after 2006.
    void inscribed_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<bool>("data");
        auto linhas = [](const QString& ano, bool data) {
            const QString dt = data ? "01/04/" + ano : "", dt2 = data ? "02/04/" + ano : "";
            return QStringList{
                "P-51 | ALFA LTDA | 51/" + ano + "-OR* | 12.361.0010.2011 | EF - ENSINO FUNDAMENTAL | " + dt + " | C1 | 500,00",
                "P-51 | ALFA LTDA | 51/" + ano + "-OR* | 12.361.0010.2011 | EF - ENSINO FUNDAMENTAL | " + dt + " | C3 | 200,00",
                "P-52 | BETA SA | 52/" + ano + "-OR | 12.365.0010.2030 | EI - ENSINO INFANTIL | " + dt2 + " |  | 30,00"};
        };
        QStringList l2006 = linhas("2006", true), l2007 = linhas("2007", false);
        QTest::newRow("2006") << 2006 << QStringList{} << (l2006 << " |  |  |  |  |  | TOTAL INSCRITO | 730,00") << true;
        QTest::newRow("2007") << 2007 << QStringList{} << (l2007 << " |  |  |  |  |  | TOTAL INSCRITO | 730,00") << false;
        QTest::newRow("2007 group 005") << 2007 << QStringList{"--group", "005"}
                                        << QStringList{linhas("2007", false).last(), " |  |  |  |  |  | TOTAL INSCRITO | 30,00"} << false;
        QTest::newRow("2007 group 001") << 2007 << QStringList{"--group", "001"}
                                        << (linhas("2007", false).mid(0, 2) << " |  |  |  |  |  | TOTAL INSCRITO | 700,00") << false;
    }

    void inscribed()
    {
        QFETCH(int, ano);
        QFETCH(QStringList, opcoes);
        QFETCH(QStringList, linhas);
        QFETCH(bool, data);
        const QString pdf = render(ano, "IN14-ENSINO/06", QStringList{"--month", "12"} + opcoes);
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(tabela(pdf, kInscritos).join("\n"), linhas.join("\n"));
        const QString text = pdfText(pdf);
        QCOMPARE(text.contains("Data"), data);
        QVERIFY(text.contains("Tipo") && text.contains("Valor Inscrito") && !text.contains("Recurso"));
    }

    // An empty month (January: nothing committed or paid yet): the headings, zero totals and the signatures.
    void emptyMonth_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("total");
        QTest::newRow("03") << "IN14-ENSINO/03" << " |  | TOTAIS |  | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00";
        QTest::newRow("08A") << "IN14-ENSINO/08A" << " |  | TOTAIS |  | 0,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00";
        QTest::newRow("03A") << "IN14-ENSINO/03A" << " |  |  | TOTAIS |  | 0,00";
        QTest::newRow("10") << "IN14-ENSINO/10" << " |  |  |  |  |  | TOTAL PAGO |  | 0,00";
    }

    void emptyMonth()
    {
        QFETCH(QString, id);
        QFETCH(QString, total);
        const QString pdf = render(2024, id, {"--month", "1"});
        QVERIFY(!pdf.isEmpty());
        const QList<double>& colunas = id.endsWith("/10") ? kPagos : id.endsWith("3A") ? kLista : kExecucao2007;
        QCOMPARE(tabela(pdf, colunas), QStringList{total});
        const QString text = pdfText(pdf);
        QVERIFY(text.contains("ESTADO DE RONDÔNIA") && text.contains("Janeiro/2024"));
        QVERIFY(text.contains("Ana Prefeita") && text.contains("Bruno Contador"));
    }
};

QTEST_MAIN(TestIn14EnsinoExpense)
#include "tst_in14ensino_expense.moc"
