// The education revenue annexes rendered by velmar-cli on one hand-made exercise and read
// back from their PDFs: Anexo 01 (lines of ROE1), Anexo 07 (FUNDEB revenue of the month) and
// the consolidated FUNDEB annexes 11A, 11B and 11C of the year.
//
// Anexo 01, lines of annex "1" (March):
//   1 IPTU, "RECDIS.CODRE LIKE '1112.02%'": January 100 (entity 1), March 50 (entity 1) and 25
//     (entity 2), April 999 -> month 75, year 175, 42,86 %; every entity counts, also with one
//     selected (it only names the header).
//   2 no condition -> zeros.
//   3 a code nobody collects -> zeros, ratio blank.
//   4 "FPM OR ITR" stored without parentheses: FPM February 200, ITR January 10 and March 40
//     -> month 40, year 250, 16,00 % (spliced bare, the ITR of January would join the month).
//   TOTAL GERAL 115,00, 425,00, 27,06.
// FUNDEB revenue: 1724.01 on allocations 10 and 11, 1724.02 on 12 (forecast 0), 1325.01.02
// (income) on 13, 1724.09 on none; 1325.09 of type FU on 14 (FUNDEF-era income only). Postings: 10 January 300 (account C2, never again), 10
// March 400, 11 March 100, 12 March 50, 13 February 7,50, 10 April 1.000 (all on C1).
//   Anexo 07, March: 1724.01 once (two allocations) 500,00 / 800,00 / 62,50; 1724.02 50,00 /
//     50,00 / 100,00; SUB-TOTAL 550,00 / 850,00 / 64,71; income: no month, 7,50, 0,00; RECEITA
//     TOTAL 550,00 / 857,50 / 64,14; accounts C1 and C2 (C2 credited only in January).
//   Anexo 11A, the whole exercise: 1724.01 1.800,00, 1724.02 50,00, SUB-TOTAL 1.850,00; income
//     7,50; RECEITA TOTAL 1.857,50. Forecast vs collection: 1.500,00 / 1.800,00 / 120,00;
//     0,00 / 50,00 / 0,00 (zero forecast); 100,00 / 7,50 / 7,50; totals 1.600,00 / 1.857,50.
//   Anexo 06 of the FUNDEF era, March: every 1724 code of RECTAB, 1724.09 with no amounts and
//     a blank ratio; SUBTOTAL as Anexo 07; the income only of "1325" allocations of type FU
//     (14: March 5,25; 13 has no type) 5,25 / 5,25 / 100,00; RECEITA TOTAL 555,25 / 855,25 /
//     64,92.
// Anexo 11B: allocations (subfunction, project-activity, element, DOTAC + ALTDO):
//   20 FM 361 2001 3.1.90.11 1000 + 200: original 600, its annulment -100, an RD 100 and its
//      reinforcement 50 (left out) -> 500; liquidated 300 + 100; paid 250 + 50
//   21 FO 361 2002 3.3.90.39 500 + NULL: nothing committed -> zeros
//   22 FO 365 2001 3.3.90.30 300 - 50: a commitment without type 80; liquidated 80; its
//      payment order not completed -> 0
//   23 FO 999 (no such subfunction) and 24 SD: not listed.
// Anexo 11C: C1 is an FA account, C2 an FU one: 4.1 1.800,00, 4.2 7,50, 4.3 50,00.

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "common/KlavFixture.h"

using namespace velmar::test;

namespace {

const QString kMoney = "^-?[\\d.]+,\\d\\d$";

}  // namespace

class TestEducationRevenue : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    QTemporaryDir out_;

    QList<QStringList> columns(const QString& report, const QStringList& options, const QList<double>& edges,
                               double margin = 6.35)
    {
        const QString pdf = renderPdf(db_->home(),
                                      QStringList{"render", report, "--today", "2024-04-10"} + options,
                                      out_.filePath(QString(report).replace('/', '_') + options.join("") + ".pdf"));
        return pdfColumns(pdf, edges, margin);
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>();
        insertTestMunicipality(*db_);
        db_->execute("DELETE FROM ROE1 WHERE ANEXO = '1'");
        db_->insert("ROE1", "ANEXO, ORDEM, NOME, FILTRO",
                    {"'1', 1, 'IPTU', 'RECDIS.CODRE LIKE ''1112.02%'''", "'1', 2, 'Sem condição', ''",
                     "'1', 3, 'Nada arrecadado', 'RECDIS.CODRE LIKE ''9999%'''",
                     "'1', 4, 'FPM e ITR', 'RECDIS.CODRE LIKE ''1721.01.02%'' OR RECDIS.CODRE LIKE ''1721.01.05%'''"});
        db_->insert("RECTAB", "CODRE, NOMRE",
                    {"'1724.01.00', 'Transferências do FUNDEB'", "'1724.02.00', 'Complementação da União'",
                     "'1724.09.00', 'Sem alocação'", "'1325.01.02', 'Rendimentos do FUNDEB'"});
        db_->insert("RECDIS", "FICHA, CODRE, EMPRESA, EXTRA, TOTOR",
                    {"1, '1112.02.00', 1, 'N', 0", "2, '1112.02.00', 2, 'N', 0", "3, '1721.01.02', 1, 'N', 0",
                     "4, '1721.01.05', 2, 'N', 0", "10, '1724.01.00', 1, 'N', 1000", "11, '1724.01.00', 1, 'N', 500",
                     "12, '1724.02.00', 1, 'N', 0", "13, '1325.01.02', 1, 'N', 100"});
        db_->insert("RECDIS", "FICHA, CODRE, EMPRESA, EXTRA, TOTOR, TIPO", {"14, '1325.09.00', 1, 'N', 0, 'FU'"});
        db_->insert("CONPLA", "BALCO, TITCO", {"'111201', 'Banco do FUNDEB'", "'111202', 'Caixa do FUNDEB'"});
        db_->insert("DESCON", "CONTA, BANCO, AGENCIA, BALCO, TIPO",
                    {"'C1', '001', '1234', '111201', 'FA'", "'C2', '104', '0001', '111202', 'FU'",
                     "'C3', '237', '0002', '111201', NULL"});
        db_->insert("RECEIT", "PKREC, FICHA, DTLAN, VAREC, CONTA",
                    {"1, 1, '2024-01-15', 100, 'C3'", "2, 1, '2024-03-05', 50, 'C3'", "3, 2, '2024-03-06', 25, 'C3'",
                     "4, 2, '2024-04-01', 999, 'C3'", "5, 3, '2024-02-10', 200, 'C3'", "6, 4, '2024-01-10', 10, 'C3'",
                     "7, 4, '2024-03-10', 40, 'C3'", "10, 10, '2024-01-20', 300, 'C2'", "11, 10, '2024-03-20', 400, 'C1'",
                     "12, 11, '2024-03-21', 100, 'C1'", "13, 12, '2024-03-22', 50, 'C1'", "14, 13, '2024-02-28', 7.5, 'C1'",
                     "15, 10, '2024-04-20', 1000, 'C1'", "16, 14, '2024-03-25', 5.25, 'C3'"});
        db_->insert("TABSUBFUNCAO", "SUBFUNCAO, NOME", {"'361', 'Ensino Fundamental'", "'365', 'Educação Infantil'"});
        db_->insert("TABPROJATIV", "PROJATIV, NOME", {"'2001', 'Manutenção'", "'2002', 'Transporte'"});
        db_->insert("DESDIS", "FICHA, TIPO, EXTRA, SUBFUNCAO, PROJATIV, CATEC, DOTAC, ALTDO",
                    {"20, 'FM', 'N', '361', '2001', '3.1.90.11', 1000, 200", "21, 'FO', 'N', '361', '2002', '3.3.90.39', 500, NULL",
                     "22, 'FO', 'N', '365', '2001', '3.3.90.30', 300, -50", "23, 'FO', 'N', '999', '2001', '3.3.90.30', 70, 0",
                     "24, 'SD', 'N', '361', '2001', '3.3.90.30', 90, 0"});
        db_->insert("DESPES", "PKEMP, PKEMPA, NEMPG, TPEM, FICHA, VADEM",
                    {"1, NULL, 1, 'OR', 20, 600", "5, 1, 1, 'OR', 20, -100", "2, NULL, 2, 'RD', 20, 100",
                     "3, 2, 2, 'RD', 20, 50", "4, NULL, 4, NULL, 22, 80", "6, NULL, 6, 'OR', 23, 70", "7, NULL, 7, 'OR', 24, 90"});
        db_->insert("LIQUIDACAO", "PKLIQ, PKEMP, VALOR", {"1, 1, 300", "2, 1, 100", "3, 4, 80", "4, 6, 70"});
        db_->insert("ORDPAG", "ORDPG, DTPAG, COMP", {"1, '2024-03-10', 'S'", "2, '2024-03-11', 'N'"});
        db_->insert("ORDPAGEMP", "PKOPE, ORDPG, PKEMP, VALOR", {"1, 1, 1, 250", "2, 1, 1, 50", "3, 2, 4, 80"});
        db_->writeHome();
        configuraOrdenador(db_->home(), false);
        db_->detach();
        QCOMPARE(installProceduresOn(db_->home()), QString());
    }

    void anexo01_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("all entities") << QStringList{};
        QTest::newRow("entity 2 selected: the same sums") << QStringList{"--entity", "2"};
    }

    void anexo01()
    {
        QFETCH(QStringList, options);
        const auto lines = columns("IN14-ENSINO/01", QStringList{"--month", "3"} + options, {0, 106.33, 141.77, 177.21, 203.2});
        QCOMPARE(linesWhere(lines, 2, kMoney),
                 (QStringList{"IPTU | 75,00 | 175,00 | 42,86", "Sem condição | 0,00 | 0,00 | ",
                              "Nada arrecadado | 0,00 | 0,00 | ", "FPM e ITR | 40,00 | 250,00 | 16,00",
                              "TOTAL GERAL | 115,00 | 425,00 | 27,06"}));
    }

    void anexo07()
    {
        const auto lines = columns("IN14-ENSINO/07", {"--month", "3"}, {0, 106.33, 141.77, 177.21, 203.2});
        QCOMPARE(linesWhere(lines, 2, kMoney),
                 (QStringList{"Transferências do FUNDEB | 500,00 | 800,00 | 62,50",
                              "Complementação da União | 50,00 | 50,00 | 100,00",
                              "SUB-TOTAL | 550,00 | 850,00 | 64,71",
                              "Rend. Aplicações Financeiras FUNDEB |  | 7,50 | 0,00",
                              "RECEITA TOTAL | 550,00 | 857,50 | 64,14"}));
        const auto accounts = columns("IN14-ENSINO/07", {"--month", "3"}, {0, 20, 45, 80, 203.2});
        QCOMPARE(linesWhere(accounts, 2, "^C\\d$"),
                 (QStringList{"001 | 1234 | C1 | Banco do FUNDEB", "104 | 0001 | C2 | Caixa do FUNDEB"}));
    }

    void ensino06()
    {
        const auto lines = columns("ENSINO/06", {"--month", "3"}, {0, 106.33, 141.77, 177.21, 203.2});
        QCOMPARE(linesWhere(lines, 0, "^(Transferências|Complementação|Sem alocação|SUBTOTAL|Rend|RECEITA)"),
                 (QStringList{"Transferências do FUNDEB | 500,00 | 800,00 | 62,50",
                              "Complementação da União | 50,00 | 50,00 | 100,00", "Sem alocação |  |  | ",
                              "SUBTOTAL | 550,00 | 850,00 | 64,71", "Rend. Aplicações Financeiras | 5,25 | 5,25 | 100,00",
                              "RECEITA TOTAL | 555,25 | 855,25 | 64,92"}));
    }

    void anexo11A()
    {
        // The lines that end in an amount, whatever its column.
        const QRegularExpression money(kMoney);
        QStringList amounts;
        for (const QStringList& cells : columns("IN14-ENSINO/11A", {"--month", "12"}, {0, 100, 135, 170, 203.2})) {
            const auto last = std::find_if(cells.rbegin(), cells.rend(), [](const QString& c) { return !c.isEmpty(); });
            if (last != cells.rend() && money.match(*last).hasMatch()) amounts << cells.join(" | ");
        }
        QCOMPARE(amounts, (QStringList{"Transferências do FUNDEB |  |  | 1.800,00", "Complementação da União |  |  | 50,00",
                                       "SUB-TOTAL |  |  | 1.850,00", "Rend. Aplicações Financeiras FUNDEF |  |  | 7,50",
                                       "RECEITA TOTAL |  |  | 1.857,50",
                                       "Receita do FUNDEB | 1.500,00 | 1.800,00 | 120,00",
                                       "Complementação do FUNDEB | 0,00 | 50,00 | 0,00",
                                       "Rend. Aplicações Financeiras FUNDEF | 100,00 | 7,50 | 7,50",
                                       "RECEITA TOTAL | 1.600,00 | 1.857,50 | "}));
    }

    void anexo11B()
    {
        const auto lines = columns("IN14-ENSINO/11B", {"--month", "12"}, {0, 110, 140, 171.7, 203.4, 235, 266.7});
        QCOMPARE(linesWhere(lines, 2, kMoney),
                 (QStringList{"2001 - Manutenção | 3.1.90.11 | 1.200,00 | 500,00 | 400,00 | 300,00",
                              "2002 - Transporte | 3.3.90.39 | 500,00 | 0,00 | 0,00 | 0,00",
                              "TOTAIS 361 - Ensino Fundamental |  | 1.700,00 | 500,00 | 400,00 | 300,00",
                              "2001 - Manutenção | 3.3.90.30 | 250,00 | 80,00 | 80,00 | 0,00",
                              "TOTAIS 365 - Educação Infantil |  | 250,00 | 80,00 | 80,00 | 0,00",
                              "TOTAIS GERAL |  | 1.950,00 | 580,00 | 480,00 | 300,00"}));
    }

    // No date limits the statement: June prints what December prints.
    void anexo11C()
    {
        const QList<double> edges{0, 163.2, 203.2};
        const auto december = linesWhere(columns("IN14-ENSINO/11C", {"--month", "12"}, edges), 1, kMoney);
        QVERIFY(december.contains(QStringLiteral("4.1. ARRECADAÇÃO ORDINÁRIA | 1.800,00")));
        QVERIFY(december.contains(QStringLiteral("4.2. RENDIMENTOS DE APLICAÇÃO FINANCEIRA | 7,50")));
        QVERIFY(december.contains(QStringLiteral("4.3. COMPLEMENTAÇÃO DO FUNDEB | 50,00")));
        QCOMPARE(december.size(), 19 + 3 + 1);
        QCOMPARE(linesWhere(columns("IN14-ENSINO/11C", {"--month", "6", "--yes"}, edges), 1, kMoney), december);
    }
};

QTEST_GUILESS_MAIN(TestEducationRevenue)
#include "tst_education_revenue.moc"
