// Anexo 06 in both forms, rendered by velmar-cli and read back from the PDF.
//
// 2008 (TFrmAnexo06, the commitments of the database), March 2008, all on a budgetary allocation:
//   20  Dispensa               10.00  the word alone          -> out
//   21  DISPENSA               11.00  in capitals             -> out
//   22  Dispensa de Licitação  12.00  a longer text           -> DL
//   23  Pregão                 13.00  no code before 2009     -> blank modality; kept while
//                                     the reserve 26 exists (no PKEMPA)
//   24  (no modality)          14.00                          -> out
//   25  Convite                15.00  PKEMPA 26, annuls the reserve -> out
//   26  Convite (RD)           16.00  a reserve               -> out
// 2024 (TFrmAnexo06_2009, the information file as saved):
//   2024/03 001/01 "A-MAR"  10.00     2024/03 002/01 "B-MAR"  20.00
//   2024/02 001/01 "FEV"    30.00     2023/03 001/01 "ANT"    40.00  -> never printed in March 2024

#include <QtTest>

#include <QDir>
#include <QTemporaryDir>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "data/PrivateTables.h"
#include "reports/lc101/InformationFiles.h"

using namespace velmar;
using namespace velmar::test;

namespace {

// Process, modality, number, date, contract, original, amendment, party, object, value.
const QList<double> kColumns{0, 22, 35, 53, 70, 88, 103, 118, 168, 240, 266.7};
const QString kValor = "^-?[\\d.]+,\\d\\d$";

}  // namespace

class TestAnexo06 : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db2008_;
    std::unique_ptr<KlavFixture> db2024_;
    QTemporaryDir out_;

    QString render(KlavFixture& db, const QString& nome, const QStringList& opcoes, QString* err = nullptr)
    {
        int status = -1;
        const QString pdf = out_.filePath(nome + ".pdf");
        const QString text = velmarCli(db.home(), QStringList{"render", "LC101/06"} + opcoes + QStringList{"--pdf", pdf},
                                       &status, err);
        if (status != 0) qWarning().noquote() << text << (err ? *err : QString());
        return status == 0 ? pdf : QString();
    }

private slots:
    void initTestCase()
    {
        db2008_ = std::make_unique<KlavFixture>(2008);
        insertTestClient(*db2008_);
        db2008_->insert("DESDIS", "FICHA, EXTRA", {"1, 'N'"});
        db2008_->insert("DESFOR", "CODIF, NOME", {"7, 'Papelaria Beta'"});
        db2008_->insert("DESPES", "PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, TPEM, VADEM, LICIT, PROC, NUMLIC, PRODU",
                        {"20, NULL, 1, 1, 7, '2008-03-03', 'OR', 10, 'Dispensa', 'P20', '1', 'Papel'",
                         "21, NULL, 2, 1, 7, '2008-03-04', 'OR', 11, 'DISPENSA', 'P21', '2', 'Papel'",
                         "22, NULL, 3, 1, 7, '2008-03-05', 'OR', 12, 'Dispensa de Licitação', 'P22', '3', 'Toner'",
                         "23, NULL, 4, 1, 7, '2008-03-06', 'OR', 13, 'Pregão', 'P23', '4', 'Cadeiras'",
                         "24, NULL, 5, 1, 7, '2008-03-07', 'OR', 14, NULL, 'P24', '5', 'Mesas'",
                         "25, 26, 6, 1, 7, '2008-03-08', 'OR', 15, 'Convite', 'P25', '6', 'Anula'",
                         "26, NULL, 7, 1, 7, '2008-03-02', 'RD', 16, 'Convite', 'P26', '7', 'Reserva'"});
        db2008_->writeHome();
        db2008_->detach();

        db2024_ = std::make_unique<KlavFixture>();
        insertTestMunicipality(*db2024_);
        db2024_->writeHome();
        db2024_->detach();
        MemTable t;
        reports::defineContracts06(t);
        auto row = [&](int ano, int mes, const char* grupo, const char* processo, int reais) {
            t.appendRecord({{"ANO", ano}, {"MES", mes}, {"VINGRUPO", grupo}, {"VINCODIGO", "01"}, {"PROCESSO", processo},
                            {"LICIT_MODALIDADE", "PR"}, {"LICIT_DATA", QDate(ano, mes, 10)},
                            {"ADJUDICATARIO", "Fornecedor"}, {"OBJETO", "Objeto"},
                            {"VALOR", Currency::fromUnits(reais)}});
        };
        row(2024, 3, "002", "B-MAR", 20);
        row(2024, 3, "001", "A-MAR", 10);
        row(2024, 2, "001", "FEV", 30);
        row(2023, 3, "001", "ANT", 40);
        t.saveToFile(db2024_->home() + "ARQ2024/" + privatefile::Contracts06);
    }

    // Up to 2008: "Dispensa" alone left out, "Pregão" without a code, no "(PR)" legend, no
    // question and no file.
    void commitments2008()
    {
        QString err;
        const QString pdf = render(*db2008_, "2008", {"--month", "3", "--today", "2008-04-02"}, &err);
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(linesWhere(pdfColumns(pdf, kColumns), 9, kValor),
                 (QStringList{"P22 | DL | 3 | 05/03/2008 |  | 05/03/2008 |  | Papelaria Beta | Toner | 12,00",
                              "P23 |  | 4 | 06/03/2008 |  | 06/03/2008 |  | Papelaria Beta | Cadeiras | 13,00"}));
        const QString text = pdfText(pdf);
        QVERIFY(text.contains("(IL) - Inexigibilidade de Licitação"));
        QVERIFY(!text.contains("(PR)"));
        QVERIFY(text.contains("Vila Teste"));
        QVERIFY(!err.contains("Deseja editar"));
        QVERIFY(!QFile::exists(db2008_->home() + "ARQ2008/" + privatefile::Contracts06));
    }

    // From 2009: the month and year of the file, the binding matched exactly, a code without a
    // group ignored.
    void fileRows_data()
    {
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QStringList>("linhas");
        const QString a = "A-MAR | PR |  | 10/03/2024 |  |  |  | Fornecedor | Objeto | 10,00";
        const QString b = "B-MAR | PR |  | 10/03/2024 |  |  |  | Fornecedor | Objeto | 20,00";
        QTest::newRow("every binding") << QStringList{} << QStringList{a, b};
        QTest::newRow("a code without a group") << QStringList{"--code", "09"} << QStringList{a, b};
        QTest::newRow("group 002") << QStringList{"--group", "002"} << QStringList{b};
        QTest::newRow("group 00, no prefix match") << QStringList{"--group", "00"} << QStringList{};
        QTest::newRow("group 001, code 09") << QStringList{"--group", "001", "--code", "09"} << QStringList{};
    }

    void fileRows()
    {
        QFETCH(QStringList, opcoes);
        QFETCH(QStringList, linhas);
        const QString pdf = render(*db2024_, QTest::currentDataTag(), QStringList{"--month", "3"} + opcoes);
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(linesWhere(pdfColumns(pdf, kColumns), 9, kValor), linhas);
        QVERIFY(pdfText(pdf).contains("(PR) - Pregão"));
    }

    // A month without rows (built empty from a database without commitments): header, legend
    // and signatures only; the entity names the unit and signs.
    void emptyMonth()
    {
        const QString pdf = render(*db2024_, "maio", {"--month", "5", "--entity", "2", "--today", "2024-06-03"});
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(linesWhere(pdfColumns(pdf, kColumns), 9, kValor), QStringList{});
        const QString text = pdfText(pdf);
        for (const char* s : {"ANEXO TC-06", "FUNDO DE SAÚDE", "Maio/2024", "OBS: MODALIDADE", "(PR) - Pregão",
                              "Vila Teste", "3 de junho de 2024"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
        QCOMPARE(text.count("__________________________________"), 2);
    }
};

QTEST_GUILESS_MAIN(TestAnexo06)
#include "tst_anexo06.moc"
