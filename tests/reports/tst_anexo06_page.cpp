// Anexo 06 (contracts and biddings of the month) in both of its forms, laid out and compared
// with their reviewed listings (expected/): up to 2008 the month's commitments of the
// database, from 2009 the month's rows of the information file as saved. The form prints no
// total; the lines it must and must not print are worked out below.
//
// March 2008, commitments on a budgetary allocation (process, bidding text, value):
//   P20 "Dispensa" 10 (the word alone: out); P22 "Dispensa de Licitação" 12 (DL);
//   P23 "Pregão" 13 (no code before 2009: a blank modality); P24 no bidding 14 (out);
//   P25 "Convite" 15, belongs to the reserve P26 (out); P26 "Convite", a reserve (out);
//   P27 "Convite" 17 dated 02.04 (out: April).
// The file of 2024 (year/month, binding, process, value): 2024/03 001/01 A-MAR 10;
//   2024/03 002/01 B-MAR 20; 2024/02 001/01 FEV 30; 2023/03 001/01 ANT 40 -> A-MAR and B-MAR.

#include <QtTest>

#include <map>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "DumpItems.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"
#include "data/PrivateTables.h"
#include "reports/lc101/InformationFiles.h"

using namespace velmar;
using namespace velmar::test;

class TestAnexo06Page : public QObject {
    Q_OBJECT

    std::map<int, std::unique_ptr<KlavFixture>> dbs_;

private slots:
    void initTestCase()
    {
        auto& db2008 = dbs_[2008] = std::make_unique<KlavFixture>(2008);
        insertTestClient(*db2008);
        db2008->insert("DESDIS", "FICHA, EXTRA", {"1, 'N'"});
        db2008->insert("DESFOR", "CODIF, NOME", {"7, 'Papelaria Beta'"});
        db2008->insert("DESPES", "PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, LICIT, PROC, NUMLIC, PRODU",
                       {"20, NULL, 1, 1, 7, '2008-03-03', 'OR', 10, 'Dispensa', 'P20', '1', 'Papel'",
                        "22, NULL, 3, 1, 7, '2008-03-05', 'OR', 12, 'Dispensa de Licitação', 'P22', '3', 'Toner'",
                        "23, NULL, 4, 1, 7, '2008-03-06', 'OR', 13, 'Pregão', 'P23', '4', 'Cadeiras'",
                        "24, NULL, 5, 1, 7, '2008-03-07', 'OR', 14, NULL, 'P24', '5', 'Mesas'",
                        "25, 26, 6, 1, 7, '2008-03-08', 'OR', 15, 'Convite', 'P25', '6', 'Anula'",
                        "26, NULL, 7, 1, 7, '2008-03-02', 'RD', 16, 'Convite', 'P26', '7', 'Reserva'",
                        "27, NULL, 8, 1, 7, '2008-04-02', 'OR', 17, 'Convite', 'P27', '8', 'Abril'"});
        db2008->writeHome();
        db2008->detach();

        auto& db2024 = dbs_[2024] = std::make_unique<KlavFixture>(2024);
        insertTestMunicipality(*db2024);
        db2024->writeHome();
        db2024->detach();
        MemTable t;
        reports::defineContracts06(t);
        auto row = [&](int year, int month, const char* group, const char* process, int reais) {
            t.appendRecord({{"ANO", year}, {"MES", month}, {"VINGRUPO", group}, {"VINCODIGO", "01"}, {"PROCESSO", process},
                            {"LICIT_MODALIDADE", "PR"}, {"LICIT_NUMERO", "9"}, {"LICIT_DATA", QDate(year, month, 10)},
                            {"ADJUDICATARIO", "Fornecedor"}, {"OBJETO", "Objeto"}, {"VALOR", Currency::fromUnits(reais)}});
        };
        row(2024, 3, "002", "B-MAR", 20);
        row(2024, 3, "001", "A-MAR", 10);
        row(2024, 2, "001", "FEV", 30);
        row(2023, 3, "001", "ANT", 40);
        t.saveToFile(db2024->home() + "ARQ2024/" + privatefile::Contracts06);
    }

    void page_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");   // process, modality and value of the detail lines
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("2008 empenhos") << 2008 << "anexo06_marco_2008" << QStringList{"P22 DL 12,00", "P23  13,00"}
                                       << QStringList{"P20", "P24", "P25", "P26", "P27"};
        QTest::newRow("2024 arquivo") << 2024 << "anexo06_marco_2024" << QStringList{"A-MAR PR 10,00", "B-MAR PR 20,00"}
                                      << QStringList{"FEV", "ANT"};
    }

    // The whole page against its reviewed listing, then the lines worked out above.
    void page()
    {
        QFETCH(int, year);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, absent);
        const QString today = QString::number(year) + "-04-02";
        const QString dump = cliDump(dbs_.at(year)->home(), {"render", "LC101/06", "--month", "3", "--today", today});
        VERIFY_DUMP(expected, dump);
        QCOMPARE(dumpLines(dump, "detalhe", {"Processo", "Modalidade", "Valor"}), lines);
        const QStringList texts = dumpAllTexts(dump);
        for (const QString& process : absent) QVERIFY2(!texts.contains(process), qPrintable(process));
    }
};

QTEST_MAIN(TestAnexo06Page)
#include "tst_anexo06_page.moc"
