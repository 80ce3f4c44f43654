// Anexo 01 from 2013 (the balances the accounting system keeps per unit and month) on
// hand-made monthly balances of 2013, rendered by velmar-cli: the March page against its
// reviewed listing (expected/), the lines of other selections read back from the PDF, and the
// statement with its bound values.
//
// CONPLA_TCE_MES, March (opening, debits, credits, closing; positive = debit):
//   unit 1 111110101   1000   500   200   1300
//   unit 2 111110101   -300     0   100   -400    -> all units: opening D 1000 and C 300,
//                                                    month 500 / 300, closing D 1300 and C 400
//   unit 0 111110101    700   500   300    900    (the consolidation: never read)
//   unit 1 211110101    -50    10    20    -60
//   unit 1 888880000      5     5     0     10    (not in CONPLA_TCE: not printed)
//   unit 1 111110101 in February, 1 / 1 / 1 / 1  (another month)
// April has no balances.

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexPdfSupport.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"

using namespace velmar::test;

namespace {

// Unit... code, name, T, S, opening D/C, month D/C, closing D/C (mm from the left margin).
const QList<double> kColumns{0, 34, 112.7, 117.7, 122.7, 146.7, 170.7, 194.7, 218.7, 242.7, 266.7};

}  // namespace

class TestAnexo01_2013 : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    QTemporaryDir out_;

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>(2013);
        db_->insert("CADCLI", "CODCLI, MEXER, CLNT1, CID, PREN, PRE, CONN, CON",
                    {"1, '2013', 'PREFEITURA MUNICIPAL DE TESTE', 'Vila Teste', 'Ana Prefeita', 'Prefeita Municipal', "
                     "'Bruno Contador', 'Contador'"});
        db_->insert("TABEMPRESA", "EMPRESA, NOME", {"1, 'PREFEITURA DE VILA TESTE'", "2, 'CÂMARA DE VILA TESTE'"});
        db_->insert("VINGRUPO", "VINGRUPO, VINGRUPONOME", {"'001', 'RECURSOS PRÓPRIOS'"});
        db_->insert("CONPLA_TCE", "BALCO, TITCO, GRUPO, TIPO, D_C",
                    {"'111110101', 'Bancos Conta Movimento', 'P', 'A', 'D'",
                     "'211110101', 'Salários a Pagar', 'P', 'A', 'C'"});
        db_->insert("CONPLA_TCE_MES", "UG, BALCO, MES, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL",
                    {"1, '111110101', '03', 1000, 500, 200, 1300", "2, '111110101', '03', -300, 0, 100, -400",
                     "0, '111110101', '03', 700, 500, 300, 900", "1, '211110101', '03', -50, 10, 20, -60",
                     "1, '888880000', '03', 5, 5, 0, 10", "1, '111110101', '02', 1, 1, 1, 1"});
        db_->writeHome();
        db_->detach();   // velmar-cli opens the database (and installs its procedures) itself
    }

    void marchPage()
    {
        const QString dump = cliDump(db_->home(), {"render", "LC101/01", "--month", "3", "--today", "2013-04-02"});
        VERIFY_DUMP("anexo01_2013_marco", dump);
    }

    void lines_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("nome");
        const QStringList allUnits{
            "111110101 | Bancos Conta Movimento | A | P | 1.000,00 | 300,00 | 500,00 | 300,00 | 1.300,00 | 400,00",
            "211110101 | Salários a Pagar | A | P |  | 50,00 | 10,00 | 20,00 |  | 60,00"};
        QTest::newRow("all units") << QStringList{"--month", "3"} << allUnits << "PREFEITURA MUNICIPAL DE TESTE";
        // The binding group changes the unit line only.
        QTest::newRow("binding group") << QStringList{"--month", "3", "--group", "001"} << allUnits
                                       << QString::fromUtf8("RECURSOS PRÓPRIOS");
        QTest::newRow("entity 2")
            << QStringList{"--month", "3", "--entity", "2"}
            << QStringList{"111110101 | Bancos Conta Movimento | A | P |  | 300,00 |  | 100,00 |  | 400,00"}
            << QString::fromUtf8("CÂMARA DE VILA TESTE");
        QTest::newRow("empty month") << QStringList{"--month", "4"} << QStringList{} << "PREFEITURA MUNICIPAL DE TESTE";
    }

    void lines()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, expected);
        QFETCH(QString, nome);
        const QString pdf = out_.filePath(QString(QTest::currentDataTag()).replace(' ', '_') + ".pdf");
        int status = -1;
        QString err;
        velmarCli(db_->home(), QStringList{"render", "LC101/01", "--pdf", pdf} + options, &status, &err);
        QVERIFY2(status == 0, qPrintable(err));
        QCOMPARE(linesWhere(pdfColumns(pdf, kColumns), 0, "^\\d{9}$").join("\n"), expected.join("\n"));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(nome), qPrintable(nome));
        for (const char* s : {"ANEXO TC-01", "Saldos Anteriores", "Saldos Atuais", "VILA TESTE, 3"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
        // Without an entity the client record signs; with one, the entity's record (none here).
        QCOMPARE(text.contains("Ana Prefeita"), !options.contains("--entity"));
        QVERIFY(!text.contains("888880000"));
        QVERIFY2(runProgram("pdfinfo", {pdf}).contains("792 x 612 pts (letter)"), "landscape");
    }

    // The month and the entity reach the database as bound values.
    void boundParameters()
    {
        int status = -1;
        QString err;
        const QString out = velmarCli(db_->home(), {"sql", "LC101/01", "--month", "3", "--entity", "2"}, &status, &err);
        QVERIFY2(status == 0, qPrintable(out + err));
        QVERIFY2(out.contains("WHERE A.UG <> 0 AND A.MES = ? AND A.UG = ? GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 2"),
                 qPrintable(out));
        for (const char* s : {"Parâmetro 1: '03'", "Parâmetro 2: 2"}) QVERIFY2(out.contains(QString::fromUtf8(s)), s);
    }
};

QTEST_MAIN(TestAnexo01_2013)
#include "tst_anexo01_2013.moc"
