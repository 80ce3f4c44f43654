// Anexos 22 and 23 (asset account statements) rendered by velmar-cli on a hand-made ledger:
// a whole page of each against its reviewed listing (expected/), the other selections read
// back from the PDF. The procedures are installed on the fixture first.
//
// Anexo 22, realizable accounts (opening | inscriptions | write-offs | next exercise):
//   313101  01.01 D 500 (001/01), 10.03 D 250 (002/01), 20.06 C 150 (001/01)   500 | 250 | 150 | 600
//   313201  01.01 D 300 only                                                   300 |   0 |   0 | 300
//   TOTAL GERAL 800 | 250 | 150 | 900; entries of entity 2 count as well (the entity is ignored).
// Anexo 23, permanent accounts rolled up to their synthetic account (opening | inscription
// resulting, independent | write-off resulting, independent | next):
//   123110101 Máquinas  entity 1: kind 0 D 1000, kind 5 D 200; entity 2: kind 0 D 300, kind 10 D 50
//   123110201 Veículos  entity 1: kind 7 C 100; entity 2: kind 32 C 40
//     -> 123110000 BENS MÓVEIS   1300 | 200 | 50 | 100 | 40 | 1410 (entity 2: 300 | 0 | 50 | 0 | 40 | 310)
//   123210101 Edificações entity 1: kind 1 D 5000; two chart accounts begin with 123210000, so the
//     row is counted under each: BENS IMÓVEIS and BENS IMÓVEIS - DETALHE, 5000 each
//   124110101 Intangível entity 1: kind 0 D 777; no chart account 124110000: dropped
//   TOTAL GERAL 11300 | 200 | 50 | 100 | 40 | 11410.

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "ReportDump.h"

using namespace velmar::test;

namespace {

// Titles, reason, the two dates, the four amounts (mm from the left margin).
const QList<double> kColumns22{0, 60, 130, 148, 166, 191, 216, 241, 266.7};
// Account, the six amounts.
const QList<double> kColumns23{0, 116, 141, 166, 191, 216, 241, 266.7};

}  // namespace

class TestAssetStatements : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    QTemporaryDir out_;

    QString render(const QString& report, const QString& nome, const QStringList& opcoes)
    {
        return renderPdf(db_->home(), QStringList{"render", report, "--month", "12"} + opcoes, out_.filePath(nome + ".pdf"));
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>();
        insertTestMunicipality(*db_);
        db_->insert("CONPLA", "BALCO, TITCO",
                    {"'311101', 'Caixa'", "'313101', 'Responsáveis por Suprimento'", "'313201', 'Dívida Ativa'"});
        db_->insert("CONDIA", "SEQUENCIA, BALCO, DATAE, DEBIT, CREDI, DISCRI, SEQ, VINGRUPO, VINCODIGO, EMPRESA",
                    {"1, '311101', '2024-01-01', 900, 0, 'Caixa', 1, '001', '01', 1",
                     "2, '313101', '2024-01-01', 500, 0, 'Saldo anterior', 1, '001', '01', 1",
                     "3, '313101', '2024-03-10', 250, 0, 'Suprimento de março', 1, '002', '01', 2",
                     "4, '313101', '2024-06-20', 0, 150, 'Prestação de contas', 1, '001', '01', 1",
                     "5, '313201', '2024-01-01', 300, 0, 'Saldo da dívida ativa', 1, '001', '01', 1"});
        db_->insert("CONPLA_TCE", "BALCO, TITCO, IDENTIFICADOR_SUP_FINAN",
                    {"'123110000', 'BENS MÓVEIS', 'P'", "'123110101', 'Máquinas', 'P'", "'123110201', 'Veículos', 'P'",
                     "'123210000', 'BENS IMÓVEIS', 'P'", "'1232100001', 'BENS IMÓVEIS - DETALHE', 'F'",
                     "'123210101', 'Edificações', 'P'", "'124110101', 'Intangível', 'P'"});
        db_->insert("CONDIA_TCE", "SEQUENCIA, UG, BALCO, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO",
                    {"1, 1, '123110101', 1000, 0, 0, '001', '01'", "2, 1, '123110101', 200, 0, 5, '001', '01'",
                     "3, 2, '123110101', 300, 0, 0, '002', '01'", "4, 2, '123110101', 50, 0, 10, '002', '01'",
                     "5, 1, '123110201', 0, 100, 7, '001', '01'", "6, 2, '123110201', 0, 40, 32, '002', '01'",
                     "7, 1, '123210101', 5000, 0, 1, '001', '01'", "8, 1, '124110101', 777, 0, 0, '001', '01'"});
        db_->writeHome();
        db_->detach();
        const QString failure = installProceduresOn(db_->home());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // Anexo 22 with an entity selected: every entity's accounts, the client's name and signatories.
    void realizablePage()
    {
        const QString dump = cliDump(db_->home(), {"render", "LC101/22", "--month", "12", "--entity", "2"});
        VERIFY_DUMP("anexo22_entidade", dump);
    }

    // Anexo 23 without an entity: both entities' movements on one synthetic line.
    void permanentPage()
    {
        const QString dump = cliDump(db_->home(), {"render", "LC101/23", "--month", "12"});
        VERIFY_DUMP("anexo23_todas", dump);
    }

    void statements_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("nome");   // the unit line
        QTest::addColumn<bool>("clientSigns");
        QTest::newRow("22 group 002") << "LC101/22" << QStringList{"--group", "002"}
            << QStringList{"Responsáveis por Suprimento | Suprimento de março | 10/03/2024 | 10/03/2024 | 0,00 | 250,00 | 0,00 | 250,00",
                           "TOTAL GERAL |  |  |  | 0,00 | 250,00 | 0,00 | 250,00"}
            << "" << true;
        QTest::newRow("22 nothing in the binding") << "LC101/22" << QStringList{"--group", "009"}
            << QStringList{"TOTAL GERAL |  |  |  | 0,00 | 0,00 | 0,00 | 0,00"} << "" << true;
        QTest::newRow("23 entity 2") << "LC101/23" << QStringList{"--entity", "2"}
            << QStringList{"123110000 BENS MÓVEIS | 300,00 | 0,00 | 50,00 | 0,00 | 40,00 | 310,00",
                           "TOTAL GERAL | 300,00 | 0,00 | 50,00 | 0,00 | 40,00 | 310,00"}
            << "FUNDO DE SAÚDE" << false;
    }

    void statements()
    {
        QFETCH(QString, report);
        QFETCH(QStringList, opcoes);
        QFETCH(QStringList, linhas);
        QFETCH(QString, nome);
        QFETCH(bool, clientSigns);
        const QString pdf = render(report, QTest::currentDataTag(), opcoes);
        QVERIFY(!pdf.isEmpty());
        const bool is22 = report.endsWith("22");
        const QList<QStringList> impresso = pdfColumns(pdf, is22 ? kColumns22 : kColumns23);
        QCOMPARE(linesWhere(impresso, is22 ? 7 : 6, "^-?[\\d.]+,\\d\\d$").join("\n"), linhas.join("\n"));

        const QString text = pdfText(pdf);
        QVERIFY(text.contains(is22 ? "ANEXO 22" : "ANEXO 23"));
        for (const char* s : {"Dezembro/2024", "VILA TESTE, 31 de dezembro de 2024"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
        if (!nome.isEmpty()) QVERIFY2(text.contains(nome), qPrintable(nome));
        QCOMPARE(text.contains("Ana Prefeita"), clientSigns);
        QCOMPARE(text.count("__________________________________"), 2);
    }

    // The roll-up reads the entity variant bound, sorted by synthetic account and title.
    void rollUpStatement()
    {
        configuraOrdenador(db_->home(), false);
        int status = -1;
        QString err;
        const QString out = velmarCli(db_->home(), {"sql", "LC101/23", "--month", "12", "--entity", "2", "--group", "0'2"},
                                      &status, &err);
        QVERIFY2(status == 0, qPrintable(out + err));
        QVERIFY2(out.contains("FROM SPX_RO_IN13_TC23_ENT(?, ?, ?) A INNER JOIN CONPLA_TCE PC") &&
                     out.contains("GROUP BY 1,2 ORDER BY 1, 2"),
                 qPrintable(out));
        for (const char* s : {"Parâmetro 1: 2", "Parâmetro 2: '0''2'", "Modelo:   VELMAR - Anexo 23 (Anual)"})
            QVERIFY2(out.contains(QString::fromUtf8(s)), s);
        // Anexo 22 never reads an entity variant.
        const QString out22 = velmarCli(db_->home(), {"sql", "LC101/22", "--month", "12", "--entity", "2"}, &status, &err);
        QVERIFY2(out22.contains("SELECT * FROM SPX_RO_IN13_TC22(?, ?)"), qPrintable(out22));
    }
};

QTEST_MAIN(TestAssetStatements)
#include "tst_asset_statements.moc"
