// Anexo 18 (budget changes by decree) rendered by velmar-cli on hand-made decrees: the whole
// page of a March run with the reallocations against its reviewed listing (expected/), the
// other selections read back from the PDF. The procedures are installed on the fixture first.
//
// Budget law 1000 of 10.12.2023. Dotations: 1 entity 1 001/01 OR; 2 entity 1 001/02 with no
// credit type and no initial dotation (special from the first run on); 3 entity 2 002/01 OR.
// Decrees of 2024 (supplementary | special | surplus | excess | annulment | credit operation):
//   11  10.02  law 1100  1: +100 excess; 3: -100 annulled        100 |    |    | 100 | 100 |
//   12  20.03  law 1200  "Remanejamento": law 1000; 1: +50, 3: -50 (kind 9)
//                                                                  50 |    |    |     |  50 |
//   13  05.05  law 1300  2: +80 surplus                              |  80 | 80 |     |     |
//   14  06.06  law 1400  3: +30 credit operation                   30 |    |    |     |     | 30
// Totals with the reallocation: 180 | 80 | 80 | 100 | 150 | 30; without it: 130 | 80 | 80 | 100 | 100 | 30.

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "ReportDump.h"

using namespace velmar::test;

namespace {

// Decree number and date, law number and date, then the eight amounts (mm from the margin).
QList<double> columnEdges()
{
    QList<double> edges{0, 16, 34, 50};
    for (int i = 0; i <= 8; ++i) edges << 68 + i * (266.7 - 68) / 8;
    return edges;
}

}  // namespace

class TestAnexo18 : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    QTemporaryDir out_;

    QString render(const QString& nome, const QStringList& opcoes)
    {
        return renderPdf(db_->home(), QStringList{"render", "LC101/18", "--yes"} + opcoes, out_.filePath(nome + ".pdf"));
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>();
        insertTestMunicipality(*db_);
        db_->insert("PARAMORC", "ANO, LEI, DTLEI", {"2024, 1000, '2023-12-10'"});
        db_->insert("DESDIS", "FICHA, EMPRESA, EXTRA, DOTAC, CREDITO, VINGRUPO, VINCODIGO",
                    {"1, 1, 'N', 1000, 'OR', '001', '01'", "2, 1, 'N', 0, NULL, '001', '02'",
                     "3, 2, 'N', 500, 'OR', '002', '01'"});
        db_->insert("CADDECRETO", "DECRETO, DTLAN, LEI, DTLEI, HISTORICO",
                    {"11, '2024-02-10', 1100, '2024-02-01', 'Crédito suplementar'",
                     "12, '2024-03-20', 1200, '2024-03-15', 'Remanejamento da saúde'",
                     "13, '2024-05-05', 1300, '2024-05-01', 'Crédito especial'",
                     "14, '2024-06-06', 1400, '2024-06-01', 'Operação de crédito'"});
        db_->insert("DESALD", "PKALD, DECRETO, FICHA, VALOR, IE",
                    {"1, 11, 1, 100, 2", "2, 11, 3, -100, 1", "3, 12, 1, 50, 9", "4, 12, 3, -50, 9", "5, 13, 2, 80, 3",
                     "6, 14, 3, 30, 4"});
        db_->writeHome();
        db_->detach();
        const QString failure = installProceduresOn(db_->home());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // March with the reallocations, the whole page: every decree of the exercise (also those
    // after March), the reallocation with the budget law, "EXERCICIO DE 2024", the place line
    // dated on 31 March, the left and centre signatures.
    void marchPage()
    {
        const QString dump = cliDump(db_->home(), {"render", "LC101/18", "--month", "3", "--yes", "--today", "2024-04-02",
                                                   "--answer", "ImpRemanejamento=Sim"});
        VERIFY_DUMP("anexo18_marco_remanejamentos", dump);
    }

    void decrees_data()
    {
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QStringList>("linhas");
        const QString d11 = "11 | 10/02/2024 | 1100 | 01/02/2024 | 100,00 |  |  |  | 100,00 | 100,00 |  | ";
        const QString d12 = "12 | 20/03/2024 | 1000 | 10/12/2023 | 50,00 |  |  |  |  | 50,00 |  | ";
        const QString d13 = "13 | 05/05/2024 | 1300 | 01/05/2024 |  | 80,00 |  | 80,00 |  |  |  | ";
        const QString d14 = "14 | 06/06/2024 | 1400 | 01/06/2024 | 30,00 |  |  |  |  |  | 30,00 | ";
        QTest::newRow("Sim") << QStringList{"--month", "12", "--answer", "ImpRemanejamento=Sim"}
            << QStringList{d11, d12, d13, d14, "TOTAL |  |  |  | 180,00 | 80,00 | 0,00 | 80,00 | 100,00 | 150,00 | 30,00 | 0,00"};
        QTest::newRow("Não") << QStringList{"--month", "12", "--answer", "ImpRemanejamento=Não"}
            << QStringList{d11, d13, d14, "TOTAL |  |  |  | 130,00 | 80,00 | 0,00 | 80,00 | 100,00 | 100,00 | 30,00 | 0,00"};
        QTest::newRow("no answer is Não") << QStringList{"--month", "12"}
            << QStringList{d11, d13, d14, "TOTAL |  |  |  | 130,00 | 80,00 | 0,00 | 80,00 | 100,00 | 100,00 | 30,00 | 0,00"};
        // Decree 14 changes only 002/01: absent, and the totals cover the decrees listed.
        QTest::newRow("group 001") << QStringList{"--month", "12", "--group", "001", "--answer", "ImpRemanejamento=Sim"}
            << QStringList{"11 | 10/02/2024 | 1100 | 01/02/2024 | 100,00 |  |  |  | 100,00 |  |  | ",
                           "12 | 20/03/2024 | 1000 | 10/12/2023 | 50,00 |  |  |  |  |  |  | ", d13,
                           "TOTAL |  |  |  | 150,00 | 80,00 | 0,00 | 80,00 | 100,00 | 0,00 | 0,00 | 0,00"};
        QTest::newRow("entity 2") << QStringList{"--month", "12", "--entity", "2", "--answer", "ImpRemanejamento=Sim"}
            << QStringList{"11 | 10/02/2024 | 1100 | 01/02/2024 |  |  |  |  |  | 100,00 |  | ",
                           "12 | 20/03/2024 | 1000 | 10/12/2023 |  |  |  |  |  | 50,00 |  | ", d14,
                           "TOTAL |  |  |  | 30,00 | 0,00 | 0,00 | 0,00 | 0,00 | 150,00 | 30,00 | 0,00"};
    }

    void decrees()
    {
        QFETCH(QStringList, opcoes);
        QFETCH(QStringList, linhas);
        const QString pdf = render(QTest::currentDataTag(), opcoes);
        QVERIFY(!pdf.isEmpty());
        const QList<QStringList> impresso = pdfColumns(pdf, columnEdges());
        QCOMPARE(linesWhere(impresso, 0, "^(\\d+|TOTAL)$").join("\n"), linhas.join("\n"));

        const QString text = pdfText(pdf);
        for (const char* s : {"ANEXO TC-18", "QUADRO DEMONSTRATIVO DAS ALTERAÇÕES ORÇAMENTÁRIAS", "EXERCICIO DE 2024",
                              "CRÉDITOS ADICIONAIS", "RECURSOS INDICADOS", "Vila Teste", "31 de dezembro de 2024"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
        QCOMPARE(text.count("__________________________________"), 2);
        const QString info = runProgram("pdfinfo", {pdf});
        QVERIFY2(info.contains("792 x 612 pts (letter)"), qPrintable(info));   // landscape
    }

    // The credit type the first run gave dotation 2 was committed with the report.
    void creditTypeCommitted()
    {
        QCOMPARE(db_->rows("SELECT FICHA, CREDITO FROM DESDIS ORDER BY FICHA"),
                 (QStringList{"1 | OR", "2 | ES", "3 | OR"}));
        db_->detach();
    }

    // Group and code reach the call bound; "Não" is a bound value too.
    void boundParameters()
    {
        configuraOrdenador(db_->home(), false);
        int status = -1;
        QString err;
        const QString out = velmarCli(db_->home(), {"sql", "LC101/18", "--month", "12", "--entity", "1", "--group", "A'B",
                                                    "--code", "7"},
                                      &status, &err);
        QVERIFY2(status == 0, qPrintable(out + err));
        QVERIFY2(out.contains("SELECT * FROM SPX_RO_IN13_TC18_ENT(?, ?, ?) WHERE OUT_REMANEJAMENTO = ?"), qPrintable(out));
        for (const char* s : {"Parâmetro 1: 1", "Parâmetro 2: 'A''B'", "Parâmetro 3: '7'", "Parâmetro 4: 'Não'",
                              "Modelo:   VELMAR - Anexo 18 (Anual)"})
            QVERIFY2(out.contains(QString::fromUtf8(s)), s);
    }
};

QTEST_MAIN(TestAnexo18)
#include "tst_anexo18.moc"
