// The family of FUNDEF expense annexes by lines of expense element (fixed lines of the type,
// then one line per allocation and element that none of them takes): IN14-ENSINO 08 and 09 of
// 2005 (by element, with the liquidated amounts) and ENSINO 07 and 08 of 2004 (without them),
// laid out on the same hand-made rows dated in each exercise, March, and compared with their
// reviewed listings (expected/); the figures below are worked out by hand from these rows.
//
// Allocations: 1 FM budgetary; 2 FO budgetary; 3 FM extra-budgetary of unit 02.001.001
// (CODLO 0201) "SECRETARIA DE EDUCAÇÃO"; 4 EF budgetary. Element 3.3.90.30.01 is named
// "MATERIAL DE CONSUMO".
// Commitments (key, allocation, element, date, kind, value; liquidated; paid):
//   1 a1 3.1.90.11.01 05.03 OR 1.000; liq. 1.000 on 06.03; paid 1.000 on 10.03
//   2 a1 3.1.90.11.10 10.02 OR 300;   liq. 300 on 11.02;   paid 300 on 15.02
//   3 a1 3.1.90.13.01 06.03 OR 200
//   4 a1 3.1.90.11.01 07.03 RD 50     5 a1 3.1.90.11.01 08.03 OR 30, belongs to the RD 4
//   6 a3 3.1.90.47.01 09.03 OR 80;    paid 80 on 20.03
//   7 a2 3.3.90.32.01 10.03 OR 150;   liq. 150 on 12.03;   paid 100 on 25.03
//   8 a2 3.3.90.30.01 11.03 OR 60
//   9 a4 3.1.90.11.01 05.03 OR 999 (type EF)
//
// FM (08 of 2005, 07 of 2004), month / up to it:
//   Salário ou Vencimento Bruto: committed 1.000 / 1.000 (4 and 5 not), liquidated 1.000 /
//     1.000, paid 1.000 / 1.000;  13º Salário: 0 / 300 each;  Encargos Patronais: committed
//     200 / 200;  the extra line "  SECRETARIA DE EDUCAÇÃO": committed 80 / 80, paid 80 / 80.
//   Totals: committed 1.280 / 1.580, liquidated 1.000 / 1.300, paid 1.080 / 1.380.
// FO (09 of 2005, 08 of 2004):
//   Material didático-escolar: committed 150 / 150, liquidated 150 / 150, paid 100 / 100;
//   the extra line "  MATERIAL DE CONSUMO": committed 60 / 60.
//   Totals: committed 210 / 210, liquidated 150 / 150, paid 100 / 100.

#include <QtTest>

#include <map>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "DumpItems.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"

using namespace velmar::test;

namespace {

const QStringList kWithLiquidated{"NOME", "EMPMES", "EMPANO", "LIQMES", "LIQANO", "PAGMES", "PAGANO"};
const QStringList kWithoutLiquidated{"NOME", "EMPMES", "EMPANO", "PAGMES", "PAGANO"};

// The lines with some amount that is not zero (a zero prints blank).
QStringList linesWithAmounts(const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines) {
        const QStringList cells = line.split(" | ");
        for (qsizetype c = 1; c < cells.size(); ++c)
            if (!cells[c].isEmpty() && cells[c] != "0,00") {
                out << line;
                break;
            }
    }
    return out;
}

}  // namespace

class TestElementLinesFamily : public QObject {
    Q_OBJECT

    std::map<int, std::unique_ptr<KlavFixture>> dbs_;

    static void writeExercise(KlavFixture& db)
    {
        const QString year = QString::number(db.year());
        const auto d = [&](const char* monthDay) { return "'" + year + "-" + monthDay + "'"; };
        insertTestMunicipality(db);
        db.insert("TABUNIDADE", "PODER, ORGAO, UNIDADE, CODLO, NOME", {"'02', '001', '001', '0201', 'SECRETARIA DE EDUCAÇÃO'"});
        db.insert("TABCATEC", "CATEC, NOME", {"'3.3.90.30.01', 'MATERIAL DE CONSUMO'"});
        db.insert("DESDIS", "FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, CATEC, EXTRA, BALCO, TIPO",
                  {"1, 1, '02', '001', '001', '0201', '3.1.90.11', 'N', '331', 'FM'",
                   "2, 1, '02', '001', '001', '0201', '3.3.90.30', 'N', '331', 'FO'",
                   "3, 1, '02', '001', '001', '0201', NULL, 'S', '521', 'FM'",
                   "4, 1, '02', '001', '001', '0201', '3.1.90.11', 'N', '331', 'EF'"});
        db.insert("DESFOR", "CODIF, NOME", {"1, 'ALFA LTDA'"});
        db.insert("DESPES", "PKEMP, PKEMPA, NEMPG, DATAE, TPEM, FICHA, CODIF, CATEC, VADEM",
                  {"1, NULL, 1, " + d("03-05") + ", 'OR', 1, 1, '3.1.90.11.01', 1000",
                   "2, NULL, 2, " + d("02-10") + ", 'OR', 1, 1, '3.1.90.11.10', 300",
                   "3, NULL, 3, " + d("03-06") + ", 'OR', 1, 1, '3.1.90.13.01', 200",
                   "4, NULL, 4, " + d("03-07") + ", 'RD', 1, 1, '3.1.90.11.01', 50",
                   "5, 4, 5, " + d("03-08") + ", 'OR', 1, 1, '3.1.90.11.01', 30",
                   "6, NULL, 6, " + d("03-09") + ", 'OR', 3, 1, '3.1.90.47.01', 80",
                   "7, NULL, 7, " + d("03-10") + ", 'OR', 2, 1, '3.3.90.32.01', 150",
                   "8, NULL, 8, " + d("03-11") + ", 'OR', 2, 1, '3.3.90.30.01', 60",
                   "9, NULL, 9, " + d("03-05") + ", 'OR', 4, 1, '3.1.90.11.01', 999"});
        db.insert("LIQUIDACAO", "PKLIQ, PKEMP, DATAE, VALOR",
                  {"1, 1, " + d("03-06") + ", 1000", "2, 2, " + d("02-11") + ", 300", "3, 7, " + d("03-12") + ", 150"});
        db.insert("ORDPAG", "ORDPG, DATA, DTPAG, COMP, VALOR",
                  {"1, " + d("03-10") + ", " + d("03-10") + ", 'S', 1000", "2, " + d("02-15") + ", " + d("02-15") + ", 'S', 300",
                   "3, " + d("03-20") + ", " + d("03-20") + ", 'S', 80", "4, " + d("03-25") + ", " + d("03-25") + ", 'S', 100"});
        db.insert("ORDPAGEMP", "PKOPE, ORDPG, PKEMP, VALOR", {"1, 1, 1, 1000", "2, 2, 2, 300", "3, 3, 6, 80", "4, 4, 7, 100"});
        db.writeHome();
        configuraOrdenador(db.home(), false);
        db.detach();
    }

private slots:
    void initTestCase()
    {
        for (int year : {2004, 2005}) {
            dbs_[year] = std::make_unique<KlavFixture>(year);
            writeExercise(*dbs_[year]);
        }
    }

    void page_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");   // the lines with an amount, cells joined by " | "
        QTest::addColumn<QString>("total");
        QTest::newRow("08 2005 magistério")
            << 2005 << QStringList{"IN14-ENSINO/08", "--calculo", "elemento"} << "elementos_ensino08_marco_2005"
            << QStringList{"Salário ou Vencimento Bruto | 1.000,00 | 1.000,00 | 1.000,00 | 1.000,00 | 1.000,00 | 1.000,00",
                           "13º Salário |  | 300,00 |  | 300,00 |  | 300,00",
                           "Encargos Patronais | 200,00 | 200,00 |  |  |  | ",
                           "  SECRETARIA DE EDUCAÇÃO | 80,00 | 80,00 |  |  | 80,00 | 80,00"}
            << "1.280,00 | 1.580,00 | 1.000,00 | 1.300,00 | 1.080,00 | 1.380,00";
        QTest::newRow("09 2005 outras despesas")
            << 2005 << QStringList{"IN14-ENSINO/09", "--calculo", "elemento"} << "elementos_ensino09_marco_2005"
            << QStringList{"Material didático-escolar | 150,00 | 150,00 | 150,00 | 150,00 | 100,00 | 100,00",
                           "  MATERIAL DE CONSUMO | 60,00 | 60,00 |  |  |  | "}
            << "210,00 | 210,00 | 150,00 | 150,00 | 100,00 | 100,00";
        QTest::newRow("07 2004 magistério")
            << 2004 << QStringList{"ENSINO/07"} << "elementos_ensino07_marco_2004"
            << QStringList{"Salário ou Vencimento Bruto | 1.000,00 | 1.000,00 | 1.000,00 | 1.000,00",
                           "13º Salário |  | 300,00 |  | 300,00", "Encargos Patronais | 200,00 | 200,00 |  | ",
                           "  SECRETARIA DE EDUCAÇÃO | 80,00 | 80,00 | 80,00 | 80,00"}
            << "1.280,00 | 1.580,00 | 1.080,00 | 1.380,00";
        QTest::newRow("08 2004 outras despesas")
            << 2004 << QStringList{"ENSINO/08"} << "elementos_ensino08_marco_2004"
            << QStringList{"Material didático-escolar | 150,00 | 150,00 | 100,00 | 100,00",
                           "  MATERIAL DE CONSUMO | 60,00 | 60,00 |  | "}
            << "210,00 | 210,00 | 100,00 | 100,00";
    }

    // The whole page against its reviewed listing, then the figures worked out above.
    void page()
    {
        QFETCH(int, year);
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        QFETCH(QString, total);
        const QString today = QString::number(year) + "-04-02";
        const QString dump = cliDump(dbs_.at(year)->home(), QStringList{"render"} + args + QStringList{"--month", "3", "--today", today});
        VERIFY_DUMP(expected, dump);
        const QStringList items = year <= 2004 ? kWithoutLiquidated : kWithLiquidated;
        QCOMPARE(linesWithAmounts(dumpLines(dump, "detalhe", items, " | ")), lines);
        QStringList totals;
        for (const QString& item : items.mid(1)) totals << "total" + item;
        QCOMPARE(dumpLines(dump, "resumo", totals, " | "), QStringList{total});
        QVERIFY(!dumpAllTexts(dump).contains("999,00"));
    }
};

QTEST_MAIN(TestElementLinesFamily)
#include "tst_family_element_lines.moc"
