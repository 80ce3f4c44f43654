// The FUNDEF-era payment lists of the page ENSINO (Anexos 02, 03, 04 and 05: one line per
// payment of the month), laid out on one hand-made March 2004 and compared with their reviewed
// listings (expected/); the totals below are worked out by hand from these rows.
//
// Bindings: 001/01 own resources; 005/01 with the agreement 010/2003; 006/01 with the
// agreements 020/2003 (code 2) and 021/2003 (code 3).
// Accounts (type): C1 none; FA1 'FA'; EA1 'EA'.
// Allocations (programme, project-activity, element, budgetary or not, type):
//   1 0010 2011 3.3.90.30 budgetary EF     2 0010 2030 3.3.90.39 budgetary EI
//   3 0020 2050 3.3.90.39 budgetary, no type   4 extra-budgetary (521)   5 restos a pagar (321101)
// Commitments (number, allocation, type, binding, process):
//   11 a1 EF 001 P-11; 12 a2 EI 005 P-12; 13 a3 -- 006 P-13; 14 a4 -- 001 P-14;
//   31 a5 EI R-31; 32 a5 EF R-32; 33 a5 FM R-33 (carried over from 2003)
// Payment orders (number: commitment/sub-number, day, value, cheques):
//   1: 11 10.03 300 C1          2: 11/2 12.03 100, no cheque    3: 12 15.03 200 C1
//   4: 13 16.03 90 C1           5: 14 17.03 40 C1               6: 31 05.03 70, cheques FA1 and EA1
//   7: 32/1 06.03 80 FA1        8: 33 07.03 25 FA1              9: 11 01.04 999 C1 (April)
//  10: 11 20.02 50 C1 (February)
//
// 02 (every budgetary payment, by programme, project-activity, element, date):
//   1 300 + 2 100 + 3 200 + 4 90 = 690,00 (5 is extra-budgetary, 6 to 8 restos a pagar).
// 03 (restos a pagar of EI/EF whose order's first cheque, the lowest account, is 'FA'):
//   7 (32/1) 80,00 (6's lowest account is EA1; 8 is FM).
// 04 (the same with 'EA'): 6 (31) 70,00.
// 05 (budgetary payments of a binding with an agreement, its first agreement's number):
//   3 010/2003 200 + 4 020/2003 90 = 290,00.

#include <QtTest>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "DumpItems.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"

using namespace velmar::test;

class TestFundefPaymentListsFamily : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>(2004);
        insertTestMunicipality(*db_);
        db_->insert("VINCODIGO", "VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO",
                    {"'001', '01', 'RECURSOS PRÓPRIOS', 'R'", "'005', '01', 'MERENDA', 'CV'", "'006', '01', 'TRANSPORTE', 'CV'"});
        db_->insert("CADCONV", "CODCONV, NUMERO, NOME, VINGRUPO, VINCODIGO",
                    {"1, '010/2003', 'CONVÊNIO MERENDA', '005', '01'", "3, '021/2003', 'CONVÊNIO TRANSPORTE II', '006', '01'",
                     "2, '020/2003', 'CONVÊNIO TRANSPORTE', '006', '01'"});
        db_->insert("DESDIS", "FICHA, EMPRESA, PROGRAMA, PROJATIV, CATEC, EXTRA, BALCO, TIPO, VINGRUPO, VINCODIGO",
                    {"1, 1, '0010', '2011', '3.3.90.30', 'N', '331', 'EF', '001', '01'",
                     "2, 1, '0010', '2030', '3.3.90.39', 'N', '331', 'EI', '005', '01'",
                     "3, 1, '0020', '2050', '3.3.90.39', 'N', '331', NULL, '006', '01'",
                     "4, 1, NULL, '2099', NULL, 'S', '521', NULL, '001', '01'",
                     "5, 1, NULL, '2011', NULL, 'S', '321101', NULL, '001', '01'"});
        db_->insert("DESFOR", "CODIF, NOME", {"1, 'ALFA LTDA'", "2, 'BETA ME'"});
        db_->insert("DESCON", "CONTA, BANCO, AGENCIA, TIPO", {"'C1', '001', '0001', NULL", "'FA1', '001', '0002', 'FA'", "'EA1', '001', '0003', 'EA'"});
        db_->insert("DESPES", "PKEMP, NEMPG, DATAE, TPEM, TIPO, FICHA, CODIF, CATEC, PROC, VINGRUPO, VINCODIGO, VADEM",
                    {"1, 11, '2004-03-02', 'OR', 'EF', 1, 1, '3.3.90.30', 'P-11', '001', '01', 500",
                     "2, 12, '2004-03-03', 'OR', 'EI', 2, 2, '3.3.90.39', 'P-12', '005', '01', 200",
                     "3, 13, '2004-03-04', 'OR', NULL, 3, 1, '3.3.90.39', 'P-13', '006', '01', 90",
                     "4, 14, '2004-03-04', 'OR', NULL, 4, 2, NULL, 'P-14', '001', '01', 40",
                     "5, 31, '2003-05-10', 'OR', 'EI', 5, 1, '3.3.90.39', 'R-31', '001', '01', 70",
                     "6, 32, '2003-06-10', 'OR', 'EF', 5, 2, '3.3.90.30', 'R-32', '001', '01', 80",
                     "7, 33, '2003-07-10', 'OR', 'FM', 5, 1, '3.1.90.11', 'R-33', '001', '01', 25"});
        const struct { int order, commitment, sub; const char* day; int value; } payments[] = {
            {1, 1, 0, "03-10", 300}, {2, 1, 2, "03-12", 100}, {3, 2, 0, "03-15", 200}, {4, 3, 0, "03-16", 90},
            {5, 4, 0, "03-17", 40},  {6, 5, 0, "03-05", 70},  {7, 6, 1, "03-06", 80},  {8, 7, 0, "03-07", 25},
            {9, 1, 0, "04-01", 999}, {10, 1, 0, "02-20", 50}};
        QStringList orders, items;
        for (const auto& p : payments) {
            orders << QString("%1, '2004-%2', '2004-%2', 'S', %3").arg(p.order).arg(p.day).arg(p.value);
            items << QString("%1, %1, %2, %3, %4").arg(p.order).arg(p.commitment).arg(p.sub).arg(p.value);
        }
        db_->insert("ORDPAG", "ORDPG, DATA, DTPAG, COMP, VALOR", orders);
        db_->insert("ORDPAGEMP", "PKOPE, ORDPG, PKEMP, NUMSUB, VALOR", items);
        db_->insert("CHEQORD", "PKCHEQ, ORDPG, CONTA, CHEQN",
                    {"1, 1, 'C1', '000001'", "2, 3, 'C1', '000002'", "3, 4, 'C1', '000003'", "4, 5, 'C1', '000004'",
                     "5, 6, 'FA1', '000005'", "6, 6, 'EA1', '000006'", "7, 7, 'FA1', '000007'", "8, 8, 'FA1', '000008'",
                     "9, 9, 'C1', '000009'", "10, 10, 'C1', '000010'"});
        db_->writeHome();
        db_->detach();
    }

    void page_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("items");   // the detail items read back, left to right
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("total");
        const QStringList restos{"campo1", "campo2", "campo4", "campo5", "campo6", "campo7"};
        QTest::newRow("02 pagamentos orçamentários")
            << "ENSINO/02" << "fundef_pagamentos_ensino02_marco"
            << QStringList{"campo1", "campo2", "campo3", "campo4", "campo5", "campo7", "campo9", "campo11"}
            << QStringList{"1 | 2011 | 3.3.90.30 | C1 | 10/03/2004 | 300,00 | 300,00 | 300,00",
                           "2 | 2011 | 3.3.90.30 |  | 12/03/2004 | 100,00 | 100,00 | 100,00",
                           "3 | 2030 | 3.3.90.39 | C1 | 15/03/2004 | 200,00 | 200,00 | 200,00",
                           "4 | 2050 | 3.3.90.39 | C1 | 16/03/2004 | 90,00 | 90,00 | 90,00"}
            << "690,00";
        QTest::newRow("03 restos pagos de conta FA") << "ENSINO/03" << "fundef_pagamentos_ensino03_marco" << restos
                                                     << QStringList{"7 | R-32 | 32/1 | FA1 | 80,00 | 06/03/2004"} << "80,00";
        QTest::newRow("04 restos pagos de conta EA") << "ENSINO/04" << "fundef_pagamentos_ensino04_marco" << restos
                                                     << QStringList{"6 | R-31 | 31 | EA1 | 70,00 | 05/03/2004"} << "70,00";
        QTest::newRow("05 convênios") << "ENSINO/05" << "fundef_pagamentos_ensino05_marco"
                                      << QStringList{"campo2", "campo3", "campo4", "campo5", "campo6", "campo7"}
                                      << QStringList{"P-12 | 010/2003 | 2030 | 12 | 15/03/2004 | 200,00",
                                                     "P-13 | 020/2003 | 2050 | 13 | 16/03/2004 | 90,00"}
                                      << "290,00";
    }

    // The whole page against its reviewed listing, then the figures worked out above.
    void page()
    {
        QFETCH(QString, report);
        QFETCH(QString, expected);
        QFETCH(QStringList, items);
        QFETCH(QStringList, lines);
        QFETCH(QString, total);
        const QString dump = cliDump(db_->home(), {"render", report, "--month", "3", "--today", "2004-04-02"});
        VERIFY_DUMP(expected, dump);
        QCOMPARE(dumpLines(dump, "detalhe", items, " | "), lines);
        QCOMPARE(dumpTexts(dump, "resumo/totalPago"), QStringList{total});
        const QStringList texts = dumpAllTexts(dump);
        for (const char* never : {"P-14", "R-33", "999,00", "50,00", "40,00", "25,00"}) QVERIFY2(!texts.contains(never), never);
    }
};

QTEST_MAIN(TestFundefPaymentListsFamily)
#include "tst_family_fundef_payment_lists.moc"
