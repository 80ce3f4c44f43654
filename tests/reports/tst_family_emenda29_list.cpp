// The EMENDA29 health lists (02SD paid expenses, 03SD restos a pagar paid, 04SD commitments of
// the health function), each laid out on one hand-made January 2004 and compared with its
// reviewed listing (expected/); the totals below are worked out by hand from these rows.
// January's period starts on the 2nd.
//
// Bindings: 001/01 own resources ('R'); 002/01 the agreement "CONVÊNIO SUS" ('CV'); 003/01 'RP'.
// Allocations: 1 health 10.301 entity 1; 2 administration 04.122 entity 1; 3 restos a pagar
// (321101, 04.122) entity 1; 4 health 10.302 entity 2.
// Commitments (number, date, kind, allocation, binding, value):
//   10 02.01 OR a1 001 1.000     20 05.01 OR a1 002 500      30 10.06.2003 OR a3 001 300
//   40 15.01 RD a1 001 80        41 16.01 OR a1 001 60, belongs to the RD 40
//   50 20.01 OR a4 003 70        60 08.01 OR a2 001 90      70 01.01 OR a1 001 25
// Payment orders (date, commitment/sub-number, value, cheques):
//   1 01.01 10 100 (before the period)      2 02.01 10 200, cheques on 2222-2 and 1111-1
//   3 03.01 10/2 50, no cheque              4 05.01 50 70, cheque on 3333-3
//   5 06.01 30 120, cheque on 4444-4        6 07.01 60 90, cheque on 1111-1
//
// 02SD (budget record's code 10...): 200 (account 1111-1, the lowest) + 50 + 70 = 320,00;
//   entity 1: 200 + 50 = 250,00 (order 6 is administration, order 1 before the period).
// 03SD (ledger 3211..., no health condition): order 5, 120,00.
// 04SD (health, binding not 'RP', no RD nor what belongs to one, dated from the 2nd):
//   10 1.000 + 20 500 = 1.500,00, with or without an entity (40, 41, 50, 60, 70 left out).

#include <QtTest>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "DumpItems.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"

using namespace velmar::test;

class TestEmenda29ListFamily : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>(2004);
        insertTestMunicipality(*db_);
        db_->insert("VINCODIGO", "VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO",
                    {"'001', '01', 'RECURSOS PRÓPRIOS', 'R'", "'002', '01', 'SUS', 'CV'", "'003', '01', 'RESTOS', 'RP'"});
        db_->insert("CADCONV", "CODCONV, NOME, VINGRUPO, VINCODIGO", {"1, 'CONVÊNIO SUS', '002', '01'"});
        db_->insert("DESDIS", "FICHA, EMPRESA, CFPRO, EXTRA, BALCO, PROJATIV, VINGRUPO, VINCODIGO",
                    {"1, 1, '10.301.0001.2001', 'N', '333903', '2001', '001', '01'",
                     "2, 1, '04.122.0001.2002', 'N', '333903', '2002', '001', '01'",
                     "3, 1, '04.122.0001.2003', 'S', '321101', '2003', '001', '01'",
                     "4, 2, '10.302.0001.2004', 'N', '333903', '2004', '003', '01'"});
        db_->insert("DESFOR", "CODIF, NOME", {"1, 'ALFA LTDA'", "2, 'BETA ME'", "3, 'GAMA SA'"});
        db_->insert("DESPES", "PKEMP, PKEMPA, NEMPG, DATAE, TPEM, FICHA, CODIF, CATEC, PROC, VINGRUPO, VINCODIGO, VADEM",
                    {"1, NULL, 10, '2004-01-02', 'OR', 1, 1, '3.3.90.30', 'P-10', '001', '01', 1000",
                     "2, NULL, 20, '2004-01-05', 'OR', 1, 2, '3.3.90.39', 'P-20', '002', '01', 500",
                     "3, NULL, 30, '2003-06-10', 'OR', 3, 3, '3.3.90.36', 'P-30', '001', '01', 300",
                     "4, NULL, 40, '2004-01-15', 'RD', 1, 1, '3.3.90.30', 'P-40', '001', '01', 80",
                     "5, 4, 41, '2004-01-16', 'OR', 1, 1, '3.3.90.30', 'P-41', '001', '01', 60",
                     "6, NULL, 50, '2004-01-20', 'OR', 4, 2, '3.3.90.30', 'P-50', '003', '01', 70",
                     "7, NULL, 60, '2004-01-08', 'OR', 2, 3, '3.3.90.39', 'P-60', '001', '01', 90",
                     "8, NULL, 70, '2004-01-01', 'OR', 1, 1, '3.3.90.30', 'P-70', '001', '01', 25"});
        db_->insert("ORDPAG", "ORDPG, DATA, DTPAG, COMP",
                    {"1, '2004-01-01', '2004-01-01', 'S'", "2, '2004-01-02', '2004-01-02', 'S'",
                     "3, '2004-01-03', '2004-01-03', 'S'", "4, '2004-01-05', '2004-01-05', 'S'",
                     "5, '2004-01-06', '2004-01-06', 'S'", "6, '2004-01-07', '2004-01-07', 'S'"});
        db_->insert("ORDPAGEMP", "PKOPE, ORDPG, PKEMP, NUMSUB, VALOR",
                    {"1, 1, 1, 0, 100", "2, 2, 1, 0, 200", "3, 3, 1, 2, 50", "4, 4, 6, 0, 70", "5, 5, 3, 0, 120",
                     "6, 6, 7, 0, 90"});
        db_->insert("CHEQORD", "PKCHEQ, ORDPG, CONTA, CHEQN",
                    {"1, 2, '2222-2', '000001'", "2, 2, '1111-1', '000002'", "3, 4, '3333-3', '000003'",
                     "4, 5, '4444-4', '000004'", "5, 6, '1111-1', '000005'"});
        db_->writeHome();
        db_->detach();
    }

    void page_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("amount");      // the detail item of the amount, and the total's
        QTest::addColumn<QStringList>("lines");   // process and amount of the detail lines
        QTest::addColumn<QString>("total");
        QTest::newRow("02SD") << "EMENDA29/02" << QStringList{} << "emenda29_02_janeiro" << "VAPAG"
                              << QStringList{"P-10 200,00", "P-10 50,00", "P-50 70,00"} << "320,00";
        QTest::newRow("02SD entidade 1") << "EMENDA29/02" << QStringList{"--entity", "1"} << "emenda29_02_janeiro_entidade1"
                                         << "VAPAG" << QStringList{"P-10 200,00", "P-10 50,00"} << "250,00";
        QTest::newRow("03SD") << "EMENDA29/03" << QStringList{} << "emenda29_03_janeiro" << "VAPAG"
                              << QStringList{"P-30 120,00"} << "120,00";
        QTest::newRow("04SD") << "EMENDA29/04" << QStringList{} << "emenda29_04_janeiro" << "VADEM"
                              << QStringList{"P-10 1.000,00", "P-20 500,00"} << "1.500,00";
        QTest::newRow("04SD entidade 1") << "EMENDA29/04" << QStringList{"--entity", "1"} << "emenda29_04_janeiro"
                                         << "VADEM" << QStringList{"P-10 1.000,00", "P-20 500,00"} << "1.500,00";
    }

    // The whole page against its reviewed listing, then the figures worked out above.
    void page()
    {
        QFETCH(QString, report);
        QFETCH(QStringList, options);
        QFETCH(QString, expected);
        QFETCH(QString, amount);
        QFETCH(QStringList, lines);
        QFETCH(QString, total);
        const QString dump = cliDump(db_->home(), QStringList{"render", report, "--month", "1", "--today", "2004-02-02"} + options);
        VERIFY_DUMP(expected, dump);
        QCOMPARE(dumpLines(dump, "detalhe", {"PROCESSO", amount}), lines);
        QCOMPARE(dumpTexts(dump, "resumo/total" + amount), QStringList{total});
        const QStringList texts = dumpAllTexts(dump);
        for (const char* never : {"P-40", "P-41", "P-60", "P-70"}) QVERIFY2(!texts.contains(never), never);
    }
};

QTEST_MAIN(TestEmenda29ListFamily)
#include "tst_family_emenda29_list.moc"
