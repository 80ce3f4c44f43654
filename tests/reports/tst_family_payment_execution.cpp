// The family of expense execution with payment lines (one shaded line per group of
// allocations with what it committed, liquidated and paid in the month and the year, then one
// plain line per account and day it paid): IN14-ENSINO 02 and 03 of 2005 (procedure ROE),
// 03 from 2007, 08A and 09A (SPX_RO_IN22_TC03/08A/09A), laid out on the same hand-made rows
// dated in 2005 and in 2024, March, with the program's procedures installed, and compared with
// their reviewed listings (expected/); the figures below are worked out by hand from these rows.
//
// Bindings: 001/01 own resources ('R'); 002/01 FUNDEB ('F'). Accounts: C1 001/01; F1 002/01.
// Allocations (type, subfunction, programme, project-activity, element, binding):
//   1 EF 361 0010 2011 3.3.90.30 001     2 EF 361 0010 2011 3.3.90.30 002 (binding not 'R')
//   3 EI 365 0010 2030 3.3.90.39 001     4 FM 361 0012 2012 3.1.90.11 002
//   5 FM 361 0012 2012 3.3.90.30 002     6 FO 361 0012 2040 3.3.90.39 002
//   7 -- 362 0011 2020 3.3.90.30 001 (secondary teaching, no name for 2020)
// Commitments (allocation, date, kind, value; liquidated; paid from an account on a day):
//    1 a1 05.03 OR 500; liq. 500 on 06.03; paid C1 300 on 10.03 and C1 200 on 20.03
//    2 a1 10.02 OR 100; liq. 100 on 11.02; paid C1 100 on 12.02
//    3 a1 15.03 RD 40                    4 a2 05.03 OR 70; paid F1 70 on 08.03
//    5 a3 07.03 OR 60; liq. 60 on 08.03; paid C1 60 on 09.03
//    6 a4 25.03 OR 1.000; liq. 1.000; paid F1 1.000 on 25.03
//    7 a5 25.03 OR 150; paid F1 150 on 25.03
//    8 a6 26.03 OR 300; liq. 300; paid F1 300 on 26.03        9 a6 27.03 RD 20
//   10 a7 18.03 OR 80; paid C1 80 on 18.03
//
// 03 (type EF or subfunction 362, binding 'R'; the RD 3 taken off what was committed):
//   2011 / 3.3.90.30: committed 500 + 40 - 40 = 500 in March, 600 in the year; liquidated
//     500 / 600; paid 500 / 600, in lines C1 10/03 300 and C1 20/03 200;
//   2020 / 3.3.90.30: committed 80 / 80, nothing liquidated (blank, as every zero of these
//     lines), paid 80 / 80 in the line C1 18/03 80;
//   allocation 2 is of binding 'F'. Totals: committed 580 / 680, liquidated 500 / 600, paid
//   580 (the month, from the group lines) / 680. The 2005 form prints only the year's totals.
// 02 of 2005 (type EI): 2030 / 3.3.90.39: 60 / 60 each, the line C1 09/03 60; totals 60.
// 08A (FM, element 3.1.9…): 2012 / 3.1.90.11: 1.000 / 1.000 each, the line F1 25/03 1.000;
//   allocation 5 (3.3.90.30) left out. Totals 1.000.
// 09A (FO): 2040 / 3.3.90.39: committed 300 + 20 - 20 = 300, liquidated 300, paid 300, the line
//   F1 26/03 300. Totals 300.

#include <QtTest>

#include <map>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "DumpItems.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"

using namespace velmar::test;

namespace {

const QStringList kLine2005{"PROGRAMA", "PROJATIV", "CATEC", "CONTA", "DTPAG", "EMPMES", "EMPANO",
                            "LIQMES", "LIQANO", "PAGOMES", "PAGOANO"};
const QStringList kLine2007{"PROJATIV", "PROJATIVNOME", "CATEC", "CONTA", "DTPAG", "EMPMES", "EMPANO",
                            "LIQMES", "LIQANO", "PAGOMES", "PAGOANO"};
const QStringList kTotal2005{"totalEMPANO", "totalLIQANO", "totalPAGOANO"};
const QStringList kTotal2007{"totalEMPMES", "totalEMPANO", "totalLIQMES", "totalLIQANO", "lbltotalpagomes", "totalPAGOANO"};

}  // namespace

class TestPaymentExecutionFamily : public QObject {
    Q_OBJECT

    std::map<int, std::unique_ptr<KlavFixture>> dbs_;

    static void writeExercise(KlavFixture& db)
    {
        const QString year = QString::number(db.year());
        const auto d = [&](const char* monthDay) { return "'" + year + "-" + monthDay + "'"; };
        insertTestMunicipality(db);
        db.insert("VINCODIGO", "VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO",
                  {"'001', '01', 'RECURSOS PRÓPRIOS', 'R'", "'002', '01', 'FUNDEB', 'F'"});
        db.insert("TABPROJATIV", "PROJATIV, NOME",
                  {"'2011', 'Manutenção do Ensino Fundamental'", "'2030', 'Creche Municipal'",
                   "'2012', 'Remuneração do Magistério'", "'2040', 'Transporte Escolar'"});
        db.insert("DESCON", "CONTA, BANCO, AGENCIA, VINGRUPO, VINCODIGO", {"'C1', '001', '0001', '001', '01'", "'F1', '104', '0002', '002', '01'"});
        db.insert("DESDIS", "FICHA, EMPRESA, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, EXTRA, BALCO, TIPO, VINGRUPO, VINCODIGO",
                  {"1, 1, '361', '0010', '2011', '3.3.90.30', 'N', '331', 'EF', '001', '01'",
                   "2, 1, '361', '0010', '2011', '3.3.90.30', 'N', '331', 'EF', '002', '01'",
                   "3, 1, '365', '0010', '2030', '3.3.90.39', 'N', '331', 'EI', '001', '01'",
                   "4, 2, '361', '0012', '2012', '3.1.90.11', 'N', '331', 'FM', '002', '01'",
                   "5, 2, '361', '0012', '2012', '3.3.90.30', 'N', '331', 'FM', '002', '01'",
                   "6, 2, '361', '0012', '2040', '3.3.90.39', 'N', '331', 'FO', '002', '01'",
                   "7, 1, '362', '0011', '2020', '3.3.90.30', 'N', '331', NULL, '001', '01'"});
        db.insert("DESFOR", "CODIF, NOME", {"1, 'ALFA LTDA'"});
        db.insert("DESPES", "PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, PROC, VADEM",
                  {"1, 1, " + d("03-05") + ", 'OR', 1, 1, 'P-1', 500", "2, 2, " + d("02-10") + ", 'OR', 1, 1, 'P-2', 100",
                   "3, 3, " + d("03-15") + ", 'RD', 1, 1, 'P-3', 40", "4, 4, " + d("03-05") + ", 'OR', 2, 1, 'P-4', 70",
                   "5, 5, " + d("03-07") + ", 'OR', 3, 1, 'P-5', 60", "6, 6, " + d("03-25") + ", 'OR', 4, 1, 'P-6', 1000",
                   "7, 7, " + d("03-25") + ", 'OR', 5, 1, 'P-7', 150", "8, 8, " + d("03-26") + ", 'OR', 6, 1, 'P-8', 300",
                   "9, 9, " + d("03-27") + ", 'RD', 6, 1, 'P-9', 20", "10, 10, " + d("03-18") + ", 'OR', 7, 1, 'P-10', 80"});
        db.insert("LIQUIDACAO", "PKLIQ, PKEMP, DATAE, VALOR",
                  {"1, 1, " + d("03-06") + ", 500", "2, 2, " + d("02-11") + ", 100", "3, 5, " + d("03-08") + ", 60",
                   "4, 6, " + d("03-25") + ", 1000", "5, 8, " + d("03-26") + ", 300"});
        const struct { int order, commitment; const char* day; const char* account; int value; } payments[] = {
            {1, 1, "03-10", "C1", 300}, {2, 1, "03-20", "C1", 200}, {3, 2, "02-12", "C1", 100}, {4, 4, "03-08", "F1", 70},
            {5, 5, "03-09", "C1", 60},  {6, 6, "03-25", "F1", 1000}, {7, 7, "03-25", "F1", 150}, {8, 8, "03-26", "F1", 300},
            {9, 10, "03-18", "C1", 80}};
        QStringList orders, items, shares;
        for (const auto& p : payments) {
            orders << QString("%1, %2, %2, 'S', %3").arg(p.order).arg(d(p.day)).arg(p.value);
            items << QString("%1, %1, %2, %3").arg(p.order).arg(p.commitment).arg(p.value);
            shares << QString("%1, %1, %2, %2, 0, '%3', %4, %5").arg(p.order).arg(p.commitment).arg(p.account, d(p.day)).arg(p.value);
        }
        db.insert("ORDPAG", "ORDPG, DATA, DTPAG, COMP, VALOR", orders);
        db.insert("ORDPAGEMP", "PKOPE, ORDPG, PKEMP, VALOR", items);
        db.insert("RATEIO_PAGAMENTO", "PKRATEIO, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, DTLAN, VALOR", shares);
        db.writeHome();
        configuraOrdenador(db.home(), false);
        db.detach();
    }

private slots:
    void initTestCase()
    {
        for (int year : {2005, 2024}) {
            dbs_[year] = std::make_unique<KlavFixture>(year);
            writeExercise(*dbs_[year]);
            const QString failure = installProceduresOn(dbs_[year]->home());
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        }
    }

    void page_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");   // the detail lines, cells joined by " | "
        QTest::addColumn<QString>("total");       // the totals, left to right
        const QString g2011 = "2011 | Manutenção do Ensino Fundamental | 3.3.90.30";
        QTest::newRow("03 2024") << 2024 << "IN14-ENSINO/03" << "execucao_ensino03_marco_2024"
                                 << QStringList{g2011 + " |  |  | 500,00 | 600,00 | 500,00 | 600,00 | 500,00 | 600,00",
                                                g2011 + " | C1 | 10/03/2024 |  |  |  |  | 300,00 | ",
                                                g2011 + " | C1 | 20/03/2024 |  |  |  |  | 200,00 | ",
                                                "2020 |  | 3.3.90.30 |  |  | 80,00 | 80,00 |  |  | 80,00 | 80,00",
                                                "2020 |  | 3.3.90.30 | C1 | 18/03/2024 |  |  |  |  | 80,00 | "}
                                 << "580,00 | 680,00 | 500,00 | 600,00 | 580,00 | 680,00";
        QTest::newRow("08A 2024") << 2024 << "IN14-ENSINO/08A" << "execucao_ensino08a_marco_2024"
                                  << QStringList{"2012 | Remuneração do Magistério | 3.1.90.11 |  |  | 1.000,00 | 1.000,00 | 1.000,00 | 1.000,00 | 1.000,00 | 1.000,00",
                                                 "2012 | Remuneração do Magistério | 3.1.90.11 | F1 | 25/03/2024 |  |  |  |  | 1.000,00 | "}
                                  << "1.000,00 | 1.000,00 | 1.000,00 | 1.000,00 | 1.000,00 | 1.000,00";
        QTest::newRow("09A 2024") << 2024 << "IN14-ENSINO/09A" << "execucao_ensino09a_marco_2024"
                                  << QStringList{"2040 | Transporte Escolar | 3.3.90.39 |  |  | 300,00 | 300,00 | 300,00 | 300,00 | 300,00 | 300,00",
                                                 "2040 | Transporte Escolar | 3.3.90.39 | F1 | 26/03/2024 |  |  |  |  | 300,00 | "}
                                  << "300,00 | 300,00 | 300,00 | 300,00 | 300,00 | 300,00";
        QTest::newRow("03 2005") << 2005 << "IN14-ENSINO/03" << "execucao_ensino03_marco_2005"
                                 << QStringList{"0010 | 2011 | 3.3.90.30 |  |  | 500,00 | 600,00 | 500,00 | 600,00 | 500,00 | 600,00",
                                                "0010 | 2011 | 3.3.90.30 | C1 | 10/03/2005 |  |  |  |  | 300,00 | ",
                                                "0010 | 2011 | 3.3.90.30 | C1 | 20/03/2005 |  |  |  |  | 200,00 | ",
                                                "0011 | 2020 | 3.3.90.30 |  |  | 80,00 | 80,00 |  |  | 80,00 | 80,00",
                                                "0011 | 2020 | 3.3.90.30 | C1 | 18/03/2005 |  |  |  |  | 80,00 | "}
                                 << "680,00 | 600,00 | 680,00";
        QTest::newRow("02 2005") << 2005 << "IN14-ENSINO/02" << "execucao_ensino02_marco_2005"
                                 << QStringList{"0010 | 2030 | 3.3.90.39 |  |  | 60,00 | 60,00 | 60,00 | 60,00 | 60,00 | 60,00",
                                                "0010 | 2030 | 3.3.90.39 | C1 | 09/03/2005 |  |  |  |  | 60,00 | "}
                                 << "60,00 | 60,00 | 60,00";
    }

    // The whole page against its reviewed listing, then the figures worked out above.
    void page()
    {
        QFETCH(int, year);
        QFETCH(QString, report);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        QFETCH(QString, total);
        const QString today = QString::number(year) + "-04-02";
        const QString dump = cliDump(dbs_.at(year)->home(), {"render", report, "--month", "3", "--today", today});
        VERIFY_DUMP(expected, dump);
        const bool form2005 = year <= 2006;
        QCOMPARE(dumpLines(dump, "detalhe", form2005 ? kLine2005 : kLine2007, " | "), lines);
        QCOMPARE(dumpLines(dump, "resumo", form2005 ? kTotal2005 : kTotal2007, " | "), QStringList{total});
        const QStringList texts = dumpAllTexts(dump);
        for (const char* never : {"70,00", "150,00"}) QVERIFY2(!texts.contains(never), never);
    }
};

QTEST_MAIN(TestPaymentExecutionFamily)
#include "tst_family_payment_execution.moc"
