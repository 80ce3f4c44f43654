// The family of revenue bases by a table of lines (each line a name and a condition over the
// revenue allocation): IN14-SAÚDE 12 (lines of ROS1, narrowed to the selected entity) and
// IN14-ENSINO 01 (lines of ROE1, every entity's revenue), laid out on one hand-made March 2024
// and compared with their reviewed listings (expected/); the figures below are worked out by
// hand from these rows.
//
// Lines of annex "1" (order, name, condition):
//   ROS1: 1 IPTU (1112.02…), 2 FPM (1721.01.02…), 3 SEM CONDIÇÃO (empty); annex "2": OUTRO ANEXO.
//   ROE1: 1 IPTU (1112.02…), 2 ICMS (1722.01.01…); annex "2": OUTRO ANEXO.
// Revenue allocations: 1 IPTU entity 1; 2 IPTU entity 2; 3 FPM entity 1; 4 ICMS entity 2.
// Collected: 1: 100 on 10.01, 50 on 05.03; 2: 30 on 06.03; 3: 200 on 10.02, 100 on 10.03;
// 4: 300 on 12.03, 999 on 01.04 (after March).
//
// XII, all entities: IPTU 80 / 180 = 44,44 %; FPM 100 / 300 = 33,33 %; SEM CONDIÇÃO 0 / 0, no
//   ratio; totals 180 / 480 = 37,50 % (the ratio of the totals).
// XII, entity 1: IPTU 50 / 150 = 33,33 %; FPM 100 / 300 = 33,33 %; totals 150 / 450 = 33,33 %.
// 01, any entity: IPTU 80 / 180 = 44,44 %; ICMS 300 / 300 = 100,00 %; totals 380 / 480 = 79,17 %.

#include <QtTest>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "DumpItems.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"

using namespace velmar::test;

class TestLineTableRevenueFamily : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>(2024);
        insertTestMunicipality(*db_);
        db_->execute("DELETE FROM ROS1");
        db_->execute("DELETE FROM ROE1");
        db_->insert("ROS1", "ANEXO, ORDEM, NOME, FILTRO",
                    {"'1', 1, 'IPTU', 'RECDIS.CODRE LIKE ''1112.02%'''",
                     "'1', 2, 'FPM', 'RECDIS.CODRE LIKE ''1721.01.02%'''", "'1', 3, 'SEM CONDIÇÃO', ''",
                     "'2', 1, 'OUTRO ANEXO', 'RECDIS.CODRE LIKE ''1%'''"});
        db_->insert("ROE1", "ANEXO, ORDEM, NOME, FILTRO",
                    {"'1', 1, 'IPTU', 'RECDIS.CODRE LIKE ''1112.02%'''",
                     "'1', 2, 'ICMS', 'RECDIS.CODRE LIKE ''1722.01.01%'''",
                     "'2', 1, 'OUTRO ANEXO', 'RECDIS.CODRE LIKE ''1%'''"});
        db_->insert("RECDIS", "FICHA, CODRE, EMPRESA",
                    {"1, '1112.02.00', 1", "2, '1112.02.00', 2", "3, '1721.01.02', 1", "4, '1722.01.01', 2"});
        db_->insert("RECEIT", "PKREC, FICHA, DTLAN, VAREC",
                    {"1, 1, '2024-01-10', 100", "2, 1, '2024-03-05', 50", "3, 2, '2024-03-06', 30",
                     "4, 3, '2024-02-10', 200", "5, 3, '2024-03-10', 100", "6, 4, '2024-03-12', 300",
                     "7, 4, '2024-04-01', 999"});
        db_->writeHome();
        configuraOrdenador(db_->home(), false);
        db_->detach();
    }

    void page_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");   // name, month, year and ratio of each line
        QTest::addColumn<QString>("total");       // month, year and ratio of the totals
        QTest::newRow("XII saúde") << "IN14-SAUDE/12" << QStringList{} << "receita_linhas_saude12_marco"
                                   << QStringList{"IPTU 80,00 180,00 44,44", "FPM 100,00 300,00 33,33",
                                                  "SEM CONDIÇÃO 0,00 0,00 "}
                                   << "180,00 480,00 37,50";
        QTest::newRow("XII entidade 1") << "IN14-SAUDE/12" << QStringList{"--entity", "1"} << "receita_linhas_saude12_entidade1_marco"
                                        << QStringList{"IPTU 50,00 150,00 33,33", "FPM 100,00 300,00 33,33",
                                                       "SEM CONDIÇÃO 0,00 0,00 "}
                                        << "150,00 450,00 33,33";
        QTest::newRow("01 ensino") << "IN14-ENSINO/01" << QStringList{} << "receita_linhas_ensino01_marco"
                                   << QStringList{"IPTU 80,00 180,00 44,44", "ICMS 300,00 300,00 100,00"}
                                   << "380,00 480,00 79,17";
        QTest::newRow("01 entidade 1: toda a receita") << "IN14-ENSINO/01" << QStringList{"--entity", "1"}
                                                       << "receita_linhas_ensino01_entidade1_marco"
                                                       << QStringList{"IPTU 80,00 180,00 44,44", "ICMS 300,00 300,00 100,00"}
                                                       << "380,00 480,00 79,17";
    }

    // The whole page against its reviewed listing, then the figures worked out above.
    void page()
    {
        QFETCH(QString, report);
        QFETCH(QStringList, options);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        QFETCH(QString, total);
        const QString dump = cliDump(db_->home(), QStringList{"render", report, "--month", "3", "--today", "2024-04-02"} + options);
        VERIFY_DUMP(expected, dump);
        QCOMPARE(dumpLines(dump, "detalhe", {"NOMRE", "MES", "ANO", "PERCE"}), lines);
        QCOMPARE(dumpLines(dump, "resumo", {"totalMES", "totalANO", "PERCETOTAL"}), QStringList{total});
        QVERIFY(!dumpAllTexts(dump).contains("OUTRO ANEXO"));
    }
};

QTEST_MAIN(TestLineTableRevenueFamily)
#include "tst_family_line_table_revenue.moc"
