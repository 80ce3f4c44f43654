// Anexo XII of IN14-SAÚDE (revenue base by the lines of ROS1) rendered by velmar-cli on
// hand-made revenue, read back from the PDF.
//
// Lines of annex "1" (stored in this order): 4 "FPM OU ICMS" with the condition "a OR b" not
// in parentheses; 1 "IPTU"; 2 "SEM CONDIÇÃO" (empty); 3 "ITR" (nothing collected).
// Revenue records: 1 IPTU entity 1; 2 IPTU entity 2; 3 FPM entity 1; 4 ICMS entity 2.
// Collected: 1: 100 (10.01), 50 (05.03); 2: 30 (06.03); 3: 200 (10.02), 100 (10.03);
// 4: 300 (12.03), 999 (01.04, after March).
// March, all entities: IPTU 80 / 180 = 44,44 %; FPM OU ICMS 400 / 600 = 66,67 %;
// totals 480 / 780 = 61,54 % (the ratio of the totals, not the sum of the ratios).
// Entity 1: IPTU 50 / 150 = 33,33 %; FPM OU ICMS 100 / 300 = 33,33 % (the entity's condition
// holds for both alternatives); totals 150 / 450 = 33,33 %.

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"

using namespace velmar::test;

namespace {

const QList<double> kColumns{0, 106.33, 141.77, 177.21, 203.2};

}  // namespace

class TestSaude12 : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    QTemporaryDir out_;

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>();
        insertTestMunicipality(*db_);
        db_->execute("DELETE FROM ROS1");
        db_->insert("ROS1", "ANEXO, ORDEM, NOME, FILTRO",
                    {"'1', 4, 'FPM OU ICMS', 'RECDIS.CODRE LIKE ''1721.01.02%'' OR RECDIS.CODRE LIKE ''1722.01.01%'''",
                     "'1', 1, 'IPTU', 'RECDIS.CODRE LIKE ''1112.02%'''", "'1', 2, 'SEM CONDIÇÃO', ''",
                     "'1', 3, 'ITR', 'RECDIS.CODRE LIKE ''1721.01.05%'''",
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

    void lines_data()
    {
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("março, todas as entidades")
            << QStringList{"--month", "3"}
            << QStringList{"IPTU | 80,00 | 180,00 | 44,44", "SEM CONDIÇÃO | 0,00 | 0,00 | ", "ITR | 0,00 | 0,00 | ",
                           "FPM OU ICMS | 400,00 | 600,00 | 66,67", "TOTAL GERAL | 480,00 | 780,00 | 61,54"};
        QTest::newRow("entidade 1: também na condição com OR")
            << QStringList{"--month", "3", "--entity", "1"}
            << QStringList{"IPTU | 50,00 | 150,00 | 33,33", "SEM CONDIÇÃO | 0,00 | 0,00 | ", "ITR | 0,00 | 0,00 | ",
                           "FPM OU ICMS | 100,00 | 300,00 | 33,33", "TOTAL GERAL | 150,00 | 450,00 | 33,33"};
        QTest::newRow("janeiro da entidade 2: nada arrecadado, razões em branco")
            << QStringList{"--month", "1", "--entity", "2"}
            << QStringList{"IPTU | 0,00 | 0,00 | ", "SEM CONDIÇÃO | 0,00 | 0,00 | ", "ITR | 0,00 | 0,00 | ",
                           "FPM OU ICMS | 0,00 | 0,00 | ", "TOTAL GERAL | 0,00 | 0,00 | "};
    }

    void lines()
    {
        QFETCH(QStringList, opcoes);
        QFETCH(QStringList, linhas);
        const QString pdf = renderPdf(db_->home(), QStringList{"render", "IN14-SAUDE/12", "--today", "2024-04-02"} + opcoes,
                                      out_.filePath(QString(QTest::currentDataTag()) + ".pdf"));
        QCOMPARE(linesWhere(pdfColumns(pdf, kColumns), 1, "^[\\d.]+,\\d\\d$"), linhas);
    }

    // The stored condition is text of the database; the month and the entity are parameters.
    void boundValues()
    {
        QString out;
        QVERIFY(velmarCliSucceeds(db_->home(), {"sql", "IN14-SAUDE/12", "--month", "3", "--entity", "1"}, &out));
        QVERIFY(out.contains("EXTRACT(MONTH FROM RECEIT.DTLAN) = ? AND (RECDIS.CODRE LIKE '1721.01.02%' OR "
                             "RECDIS.CODRE LIKE '1722.01.01%') AND RECDIS.EMPRESA = ?"));
        QVERIFY(out.contains("EXTRACT(MONTH FROM RECEIT.DTLAN) <= ?"));
    }
};

QTEST_MAIN(TestSaude12)
#include "tst_saude12.moc"
