// The family of restos a pagar paid in the month (carried-over commitments paid from an account
// of one kind or of any other): IN14-SAÚDE 14 and 15, IN14-ENSINO 04, 05, 10 and 10A, each laid
// out on one hand-made March 2024 and compared with its reviewed listing (expected/); the totals
// below are worked out by hand from these rows.
//
// Bindings: 001/01 own resources ('R'); 002/01 an agreement ('CV').
// Accounts (type): SA1 'SA', MO1 'MO', NT1 none, EA1 'EA', FA1 'FA'.
// Allocations: 21 restos a pagar (ledger 321101); 22 budgetary (ledger 331).
// Commitments carried over (process, type, former functional code, binding, inscribed value):
//   31 R-31 SD 10.301.0005.2010 001/01 400    32 R-32 SD 10.122.0005.2011 001/01 300
//   33 R-33 -- 10.302.0001.2001 002/01 200    34 R-34 EI 12.365.0010.2030 001/01 150
//   35 R-35 EF 12.361.0010.2011 001/01 250    36 R-36 FM 12.361.0012.2012 001/01 350
//   37 R-37 FO 12.361.0012.2040 001/01 450    38 R-38 SD 10.301.0005.2010 001/01 500, allocation 22
// Payments of March (commitment/sub-number, account, day, value):
//   31 SA1 05 100   32 SA1 06 50   32 MO1 07 60   32/3 NT1 08 70   33 SA1 09 40   31 MO1 10 20
//   34 EA1 11 15   35 NT1 12 25   35/2 EA1 13 35   36 FA1 14 45   37 MO1 15 55   36 NT1 16 65
//   34 FA1 17 5   37 FA1 18 30   38 SA1 05 500;  and 31 SA1 on 2 April 999 (outside the month).
//
// XIV (former code 10 or type SD, binding 'R', account 'SA'): 31 100 + 32 50 = 150,00
//   (33's binding is an agreement; 38 is no resto a pagar).
// XV (type SD, former code 10.12 or 10.13, any account but 'SA', untyped too):
//   32 60 + 32/3 70 = 130,00 (31 from MO1 is 10.301).
// IV (EI/EF, account 'EA'): 34 15 + 35/2 35 = 50,00.
// V (EI/EF, any other account, untyped too): 35 25 + 34 5 = 30,00.
// X (FM/FO, account 'FA'), by type: FM 36 45 = 45,00; FO 37 30 = 30,00; total 75,00.
// X-A (FM/FO, any other account): FM 36 65 = 65,00; FO 37 55 = 55,00; total 120,00.

#include <QtTest>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "DumpItems.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"

using namespace velmar::test;

class TestRestosPaidFamily : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>(2024);
        insertTestMunicipality(*db_);
        db_->insert("VINCODIGO", "VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO",
                    {"'001', '01', 'RECURSOS PRÓPRIOS', 'R'", "'002', '01', 'CONVÊNIO SUS', 'CV'"});
        db_->insert("DESCON", "CONTA, TIPO, RECUR, VINGRUPO, VINCODIGO",
                    {"'SA1', 'SA', 'SAÚDE PRÓPRIA', '001', '01'", "'MO1', 'MO', 'MOVIMENTO', '001', '01'",
                     "'NT1', NULL, 'SEM TIPO', '001', '01'", "'EA1', 'EA', 'ENSINO', '001', '01'",
                     "'FA1', 'FA', 'FUNDEB', '001', '01'"});
        db_->insert("DESDIS", "FICHA, EMPRESA, EXTRA, BALCO", {"21, 1, 'S', '321101'", "22, 1, 'N', '331'"});
        db_->insert("DESFOR", "CODIF, NOME", {"1, 'ALFA LTDA'", "2, 'BETA ME'", "3, 'GAMA SA'"});
        db_->insert("DESPES", "PKEMP, NEMPG, DATAE, TPEM, TIPO, FICHA, CODIF, CATEC_ANT, CFPRO_ANT, PROC, VINGRUPO, VINCODIGO, VADEM",
                    {"31, 31, '2023-05-10', 'OR', 'SD', 21, 2, '3.3.90.30', '10.301.0005.2010', 'R-31', '001', '01', 400",
                     "32, 32, '2023-06-10', 'OR', 'SD', 21, 3, '3.3.90.39', '10.122.0005.2011', 'R-32', '001', '01', 300",
                     "33, 33, '2023-07-10', 'OR', NULL, 21, 1, '3.3.90.30', '10.302.0001.2001', 'R-33', '002', '01', 200",
                     "34, 34, '2023-08-10', 'OR', 'EI', 21, 1, '3.3.90.39', '12.365.0010.2030', 'R-34', '001', '01', 150",
                     "35, 35, '2023-08-11', 'OR', 'EF', 21, 2, '3.3.90.30', '12.361.0010.2011', 'R-35', '001', '01', 250",
                     "36, 36, '2023-09-10', 'OR', 'FM', 21, 3, '3.1.90.11', '12.361.0012.2012', 'R-36', '001', '01', 350",
                     "37, 37, '2023-09-11', 'OR', 'FO', 21, 1, '3.3.90.39', '12.361.0012.2040', 'R-37', '001', '01', 450",
                     "38, 38, '2024-02-10', 'OR', 'SD', 22, 2, '3.3.90.30', '10.301.0005.2010', 'R-38', '001', '01', 500"});
        db_->insert("RATEIO_PAGAMENTO", "PKRATEIO, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, DTLAN, VALOR",
                    {"1, 1, 31, 31, 0, 'SA1', '2024-03-05', 100", "2, 2, 32, 32, 0, 'SA1', '2024-03-06', 50",
                     "3, 3, 32, 32, 0, 'MO1', '2024-03-07', 60", "4, 4, 32, 32, 3, 'NT1', '2024-03-08', 70",
                     "5, 5, 33, 33, 0, 'SA1', '2024-03-09', 40", "6, 6, 31, 31, 0, 'MO1', '2024-03-10', 20",
                     "7, 7, 31, 31, 0, 'SA1', '2024-04-02', 999", "8, 8, 34, 34, 0, 'EA1', '2024-03-11', 15",
                     "9, 9, 35, 35, 0, 'NT1', '2024-03-12', 25", "10, 10, 35, 35, 2, 'EA1', '2024-03-13', 35",
                     "11, 11, 36, 36, 0, 'FA1', '2024-03-14', 45", "12, 12, 37, 37, 0, 'MO1', '2024-03-15', 55",
                     "13, 13, 36, 36, 0, 'NT1', '2024-03-16', 65", "14, 14, 38, 38, 0, 'SA1', '2024-03-05', 500",
                     "15, 15, 34, 34, 0, 'FA1', '2024-03-17', 5", "16, 16, 37, 37, 0, 'FA1', '2024-03-18', 30"});
        db_->writeHome();
        configuraOrdenador(db_->home(), false);
        db_->detach();
    }

    void page_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");   // process, account and value of the detail lines
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("subtotals");   // per resource, in the FUNDEB pair
        QTest::newRow("XIV contas de saúde") << "IN14-SAUDE/14" << "restos_pagos_saude14_marco"
                                             << QStringList{"R-31 SA1 100,00", "R-32 SA1 50,00"} << "150,00" << QStringList{};
        QTest::newRow("XV outras contas") << "IN14-SAUDE/15" << "restos_pagos_saude15_marco"
                                          << QStringList{"R-32 MO1 60,00", "R-32 NT1 70,00"} << "130,00" << QStringList{};
        QTest::newRow("IV contas EA") << "IN14-ENSINO/04" << "restos_pagos_ensino04_marco"
                                      << QStringList{"R-34 EA1 15,00", "R-35 EA1 35,00"} << "50,00" << QStringList{};
        QTest::newRow("V outras contas") << "IN14-ENSINO/05" << "restos_pagos_ensino05_marco"
                                         << QStringList{"R-35 NT1 25,00", "R-34 FA1 5,00"} << "30,00" << QStringList{};
        QTest::newRow("X contas FA") << "IN14-ENSINO/10" << "restos_pagos_ensino10_marco"
                                     << QStringList{"R-36 FA1 45,00", "R-37 FA1 30,00"} << "75,00"
                                     << QStringList{"SUBTOTAL 45,00", "SUBTOTAL 30,00"};
        QTest::newRow("X-A outras contas") << "IN14-ENSINO/10A" << "restos_pagos_ensino10a_marco"
                                           << QStringList{"R-36 NT1 65,00", "R-37 MO1 55,00"} << "120,00"
                                           << QStringList{"SUBTOTAL 65,00", "SUBTOTAL 55,00"};
    }

    // The whole page against its reviewed listing, then the figures worked out above.
    void page()
    {
        QFETCH(QString, report);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        QFETCH(QString, total);
        QFETCH(QStringList, subtotals);
        const QString dump = cliDump(db_->home(), {"render", report, "--month", "3", "--today", "2024-04-02"});
        VERIFY_DUMP(expected, dump);
        QCOMPARE(dumpLines(dump, "detalhe", {"PROCESSO", "CONTA", "VAPAG"}), lines);
        QCOMPARE(dumpTexts(dump, "resumo/totalVAPAG"), QStringList{total});
        QCOMPARE(dumpLines(dump, "recursoFooter", {"rotuloSubtotal", "subtotalVAPAG"}), subtotals);
        QVERIFY(!dumpAllTexts(dump).contains("R-38"));
    }
};

QTEST_MAIN(TestRestosPaidFamily)
#include "tst_family_restos_paid.moc"
