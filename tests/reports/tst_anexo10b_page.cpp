// Anexo 10B (restos a pagar not processed: committed but not liquidated on 31 December, by
// budget unit) laid out on a hand-made exercise 2024, with the program's procedures installed,
// and compared with its reviewed listings (expected/); the totals below are worked out by hand.
//
//   commitment  allocation (entity, unit)         creditor binding committed liquidated  10B
//   101         1 (1, 02.01 SECRETARIA DE OBRAS)  ALFA     001/01  120       120         -
//   102         1                                 BETA     001/01  100       40          60
//   103         2 (2, 01.01 CÂMARA MUNICIPAL)     BETA     002/01  50        50          -
//   104 "RD"    1                                 ALFA     001/01  30        0           never
//   105         2                                 ALFA     002/01  80        0           80
//   106         1                                 GAMA     001/01  70        20          50
// All entities: Câmara 80 (105); Obras 60 (102) + 50 (106); total 190,00.
// Entity 1: Obras only, 110,00.

#include <QtTest>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "DumpItems.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"

using namespace velmar::test;

class TestAnexo10BPage : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>(2024);
        insertTestClient(*db_);
        db_->insert("TABEMPRESA", "EMPRESA, NOME", {"1, 'PREFEITURA DE VILA TESTE'", "2, 'CÂMARA DE VILA TESTE'"});
        db_->insert("DESDIS", "FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO",
                    {"1, 1, '02', '002', '001', 'N', '161101'", "2, 2, '01', '001', '001', 'N', '161101'"});
        db_->insert("TABUNIDADE", "PODER, ORGAO, UNIDADE, CODLO, NOME",
                    {"'02', '002', '001', '02.01', 'SECRETARIA DE OBRAS'", "'01', '001', '001', '01.01', 'CÂMARA MUNICIPAL'"});
        db_->insert("DESFOR", "CODIF, NOME, INSMF",
                    {"10, 'ALFA LTDA', '11.111.111/0001-11'", "20, 'BETA SA', '22.222.222/0001-22'",
                     "30, 'GAMA ME', '33.333.333/0001-33'"});
        db_->insert("VINCODIGO", "VINGRUPO, VINCODIGO, VINCODIGONOME", {"'001', '01', 'RECURSOS PRÓPRIOS'", "'002', '01', 'DUODÉCIMO'"});
        db_->insert("DESPES", "PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC",
                    {"1, 101, '2024-03-01', 'OR', 1, 10, '001', '01', 120, 'P-101'",
                     "2, 102, '2024-03-02', 'OR', 1, 20, '001', '01', 100, 'P-102'",
                     "3, 103, '2024-03-03', 'OR', 2, 20, '002', '01', 50, 'P-103'",
                     "4, 104, '2024-03-04', 'RD', 1, 10, '001', '01', 30, 'P-104'",
                     "5, 105, '2024-03-05', 'OR', 2, 10, '002', '01', 80, 'P-105'",
                     "6, 106, '2024-06-01', 'OR', 1, 30, '001', '01', 70, 'P-106'"});
        db_->insert("LIQUIDACAO", "PKLIQ, PKEMP, DATAE, VALOR",
                    {"1, 1, '2024-04-01', 120", "2, 2, '2024-04-01', 40", "3, 3, '2024-04-01', 50", "4, 6, '2024-07-01', 20"});
        db_->writeHome();
        configuraOrdenador(db_->home(), false);
        db_->detach();
        const QString failure = installProceduresOn(db_->home());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void page_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");   // unit headings and detail lines, top to bottom
        QTest::addColumn<QString>("total");
        QTest::newRow("todas as entidades") << QStringList{} << "anexo10b_dezembro"
                                            << QStringList{"P-105 80,00", "P-102 60,00", "P-106 50,00"} << "190,00";
        QTest::newRow("entidade 1") << QStringList{"--entity", "1"} << "anexo10b_dezembro_entidade1"
                                    << QStringList{"P-102 60,00", "P-106 50,00"} << "110,00";
    }

    // The whole page against its reviewed listing, then the figures worked out above.
    void page()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        QFETCH(QString, total);
        const QString dump =
            cliDump(db_->home(), QStringList{"render", "LC101/10B", "--month", "12", "--yes", "--today", "2025-01-10"} + options);
        VERIFY_DUMP(expected, dump);
        QCOMPARE(dumpLines(dump, "detalhe", {"Processo", "Valor"}), lines);
        QCOMPARE(dumpTexts(dump, "resumo/totalInscrito"), QStringList{total});
        const QStringList texts = dumpAllTexts(dump);
        for (const char* never : {"P-101", "P-103", "P-104"}) QVERIFY2(!texts.contains(never), never);
    }
};

QTEST_MAIN(TestAnexo10BPage)
#include "tst_anexo10b_page.moc"
