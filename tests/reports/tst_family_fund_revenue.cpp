// The family of fund revenue statements (the "1724" transfers code by code, the income from
// investing the fund, the grand total): IN14-ENSINO 07 (FUNDEB, 2024) and ENSINO 06 (FUNDEF,
// 2004), laid out on the same hand-made rows dated in each exercise, March, and compared with
// their reviewed listings (expected/); the figures below are worked out by hand from these rows.
// The consolidated statement of the year, IN14-ENSINO 11A, is built from the same pieces over
// the whole exercise (2024), with the forecast beside what was collected.
//
// Revenue codes: 1724.01.00 and 1724.02.00 (each with an allocation), 1724.03.00 (none).
// Allocations (code, type, forecast): 1 1724.01.00 2.000; 2 1724.02.00 none; 3 1325.01.02 'FU' 20;
// 4 1325.00.01 'FU'; 5 1325.01.03 untyped; 6 1112.02.00 (IPTU).
// Accounts (ledger account, its title): F1 111101 "BANCO FUNDEB", F2 111102 "BANCO COMPLEMENTAÇÃO",
// F3 111103 "BANCO ANTIGO", C1 111104 "BANCO MOVIMENTO".
// Collected (allocation, day, value, account): 1 10.02 1.000 F1; 1 10.03 500 F1; 2 15.03 200 F2;
// 3 20.03 10 F1; 4 21.03 7 F1; 5 22.03 3 F1; 6 05.03 900 C1; 1 02.04 999 F1 (after March);
// 2 15.01 100 F3.
//
// 07 (codes with an allocation; income of 1325.01.02):
//   1724.01.00 500 / 1.500 = 33,33 %; 1724.02.00 200 / 300 = 66,67 %;
//   sub-total 700 / 1.800 = 38,89 %; income 10 / 10 = 100,00 %;
//   total 710 / 1.810 = 39,23 %; accounts F1, F2 and F3 (F3 only in January), not C1.
// 06 (every 1724 code; income of 1325… of type 'FU'; no account list):
//   1724.01.00 500 / 1.500 = 33,33 %; 1724.02.00 200 / 300 = 66,67 %; 1724.03.00 nothing
//   collected: its line with blank amounts and no ratio;
//   sub-total 700 / 1.800 = 38,89 %; income 10 + 7 = 17 / 17 = 100,00 %;
//   total 717 / 1.817 = 39,46 %.
// 11A (the whole exercise, April too): 1724.01.00 1.000 + 500 + 999 = 2.499; 1724.02.00 300;
//   sub-total 2.799; income 10; total 2.809; accounts F1, F2, F3. Forecast against collected:
//   "Receita do FUNDEB" (1724.01) 2.000 / 2.499 = 124,95 %; "Complementação" (1724.02) 0 / 300,
//   ratio 0,00; income (1325.01.02) 20 / 10 = 50,00 %; totals 2.020 / 2.809.

#include <QtTest>

#include <map>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "DumpItems.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"

using namespace velmar::test;

class TestFundRevenueFamily : public QObject {
    Q_OBJECT

    std::map<int, std::unique_ptr<KlavFixture>> dbs_;

    static void writeExercise(KlavFixture& db)
    {
        const QString year = QString::number(db.year());
        const auto d = [&](const char* monthDay) { return "'" + year + "-" + monthDay + "'"; };
        insertTestMunicipality(db);
        db.insert("RECTAB", "CODRE, NOMRE",
                  {"'1724.01.00', 'TRANSFERÊNCIAS DO FUNDO'", "'1724.02.00', 'COMPLEMENTAÇÃO DA UNIÃO'",
                   "'1724.03.00', 'OUTRAS TRANSFERÊNCIAS'", "'1325.01.02', 'RENDIMENTOS DO FUNDO'",
                   "'1112.02.00', 'IPTU'"});
        db.insert("RECDIS", "FICHA, CODRE, EMPRESA, TIPO, TOTOR",
                  {"1, '1724.01.00', 1, NULL, 2000", "2, '1724.02.00', 1, NULL, 0", "3, '1325.01.02', 1, 'FU', 20",
                   "4, '1325.00.01', 1, 'FU', 0", "5, '1325.01.03', 1, NULL, 0", "6, '1112.02.00', 1, NULL, 0"});
        db.insert("CONPLA", "BALCO, TITCO",
                  {"'111101', 'BANCO FUNDEB'", "'111102', 'BANCO COMPLEMENTAÇÃO'", "'111103', 'BANCO ANTIGO'",
                   "'111104', 'BANCO MOVIMENTO'"});
        db.insert("DESCON", "CONTA, BANCO, AGENCIA, BALCO, RECUR",
                  {"'F1', '001', '0001', '111101', 'FUNDO'", "'F2', '001', '0001', '111102', 'FUNDO'",
                   "'F3', '104', '0002', '111103', 'FUNDO'", "'C1', '104', '0003', '111104', 'PRÓPRIOS'"});
        db.insert("RECEIT", "PKREC, FICHA, DTLAN, VAREC, CONTA",
                  {"1, 1, " + d("02-10") + ", 1000, 'F1'", "2, 1, " + d("03-10") + ", 500, 'F1'",
                   "3, 2, " + d("03-15") + ", 200, 'F2'", "4, 3, " + d("03-20") + ", 10, 'F1'",
                   "5, 4, " + d("03-21") + ", 7, 'F1'", "6, 5, " + d("03-22") + ", 3, 'F1'",
                   "7, 6, " + d("03-05") + ", 900, 'C1'", "8, 1, " + d("04-02") + ", 999, 'F1'",
                   "9, 2, " + d("01-15") + ", 100, 'F3'"});
        db.writeHome();
        configuraOrdenador(db.home(), false);
        db.detach();
    }

private slots:
    void initTestCase()
    {
        for (int year : {2004, 2024}) {
            dbs_[year] = std::make_unique<KlavFixture>(year);
            writeExercise(*dbs_[year]);
        }
    }

    void page_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");     // name, month, year and ratio of each code
        QTest::addColumn<QString>("subtotal");      // month, year and ratio of the codes
        QTest::addColumn<QString>("income");        // the income line
        QTest::addColumn<QString>("total");         // month, year and ratio of everything
        QTest::addColumn<QStringList>("accounts");  // the account list: bank, agency, account, title
        QTest::newRow("07 FUNDEB") << 2024 << "IN14-ENSINO/07" << "receita_fundo_ensino07_marco"
                                   << QStringList{"TRANSFERÊNCIAS DO FUNDO 500,00 1.500,00 33,33",
                                                  "COMPLEMENTAÇÃO DA UNIÃO 200,00 300,00 66,67"}
                                   << "700,00 1.800,00 38,89" << "Rend. Aplicações Financeiras FUNDEB 10,00 10,00 100,00"
                                   << "710,00 1.810,00 39,23"
                                   << QStringList{"001 0001 F1 BANCO FUNDEB", "001 0001 F2 BANCO COMPLEMENTAÇÃO",
                                                  "104 0002 F3 BANCO ANTIGO"};
        QTest::newRow("06 FUNDEF") << 2004 << "ENSINO/06" << "receita_fundo_ensino06_marco_2004"
                                   << QStringList{"TRANSFERÊNCIAS DO FUNDO 500,00 1.500,00 33,33",
                                                  "COMPLEMENTAÇÃO DA UNIÃO 200,00 300,00 66,67",
                                                  "OUTRAS TRANSFERÊNCIAS   "}
                                   << "700,00 1.800,00 38,89" << "Rend. Aplicações Financeiras 17,00 17,00 100,00"
                                   << "717,00 1.817,00 39,46" << QStringList{};
    }

    // The whole page against its reviewed listing, then the figures worked out above.
    void page()
    {
        QFETCH(int, year);
        QFETCH(QString, report);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        QFETCH(QString, subtotal);
        QFETCH(QString, income);
        QFETCH(QString, total);
        QFETCH(QStringList, accounts);
        const QString today = QString::number(year) + "-04-02";
        const QString dump = cliDump(dbs_.at(year)->home(), {"render", report, "--month", "3", "--today", today});
        VERIFY_DUMP(expected, dump);
        QCOMPARE(dumpLines(dump, "detalhe", {"NOMRE", "MES", "ANO", "PERCE"}), lines);
        QCOMPARE(dumpLines(dump, "resumo", {"SUBMES", "SUBANO", "ppLabel14"}), QStringList{subtotal});
        QCOMPARE(dumpItemLines(dump, {"NOMRE1", "MES1", "ANO1", "PERCE1"}), QStringList{income});
        QCOMPARE(dumpItemLines(dump, {"TOTMES", "TOTANO", "TOTPERCE"}), QStringList{total});
        QCOMPARE(dumpItemLines(dump, {"BANCO", "AGENCIA", "CONTA", "TITCO"}), accounts);
    }

    // The consolidated statement of 2024: the whole page, then the figures worked out above.
    void consolidatedPage()
    {
        const QString dump = cliDump(dbs_.at(2024)->home(), {"render", "IN14-ENSINO/11A", "--month", "12", "--yes", "--today", "2025-01-10"});
        VERIFY_DUMP("receita_fundo_ensino11a_2024", dump);
        QCOMPARE(dumpItemLines(dump, {"BANCO", "AGENCIA", "CONTA", "TITCO"}),
                 (QStringList{"001 0001 F1 BANCO FUNDEB", "001 0001 F2 BANCO COMPLEMENTAÇÃO", "104 0002 F3 BANCO ANTIGO"}));
        QCOMPARE(dumpItemLines(dump, {"NOMRE", "ANO"}, " | "),
                 (QStringList{"TRANSFERÊNCIAS DO FUNDO | 2.499,00", "COMPLEMENTAÇÃO DA UNIÃO | 300,00"}));
        QCOMPARE(dumpItemLines(dump, {"SUBANO"}), QStringList{"2.799,00"});
        QCOMPARE(dumpItemLines(dump, {"NOMRE1", "ANO1"}, " | "), QStringList{"Rend. Aplicações Financeiras FUNDEF | 10,00"});
        QCOMPARE(dumpItemLines(dump, {"TOTANO"}), QStringList{"2.809,00"});
        QCOMPARE(dumpItemLines(dump, {"NOMRE2", "PREVISAO", "ANO2", "PERCENTUAL"}, " | "),
                 (QStringList{"Receita do FUNDEB | 2.000,00 | 2.499,00 | 124,95", "Complementação do FUNDEB | 0,00 | 300,00 | 0,00",
                              "Rend. Aplicações Financeiras FUNDEF | 20,00 | 10,00 | 50,00"}));
        QCOMPARE(dumpItemLines(dump, {"totalPREVISAO", "totalANO"}, " | "), QStringList{"2.020,00 | 2.809,00"});
    }
};

QTEST_MAIN(TestFundRevenueFamily)
#include "tst_family_fund_revenue.moc"
