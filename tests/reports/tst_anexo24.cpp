// Anexo 24 printed by velmar-cli from a hand-made "ROIN13TC24.XML", which the entry step (No)
// leaves as saved, read back from the PDF. The file, in its own order:
//
//   binding  title  account                 shares  nominal  previous  inscription  write-off  next
//   001/01   T-9    "B - Ações da Empresa B"   2     100.10     50.00        60.00      10.00    100.00
//   002/01          "A - Ações da Empresa A"   1       0.10      0.20         0.00       0.00      0.20
//   002/02          "C - Quotas da Empresa C"  4       1.00      1.00         0.00       0.00      1.00
// printed in the order of the account text; the totals sum the shares and the amounts exactly.

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "data/PrivateTables.h"
#include "reports/lc101/InformationFiles.h"

using namespace velmar;
using namespace velmar::test;

namespace {

// Title, account, shares, nominal, previous, inscription, write-off, next.
const QList<double> kColumns{0, 25, 115, 135, 161, 187, 213, 239, 266.7};

// Builds a Currency from whole cents. fromRaw's scale is four decimal places, so cents(10010) is
// raw 1001000 and prints as 100,10.
Currency cents(std::int64_t c) { return Currency::fromRaw(c * 100); }

}  // namespace

// The fixture writes the securities file once. Both slots then read it through velmar-cli and
// locate it via file_.
class TestAnexo24 : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    QTemporaryDir out_;
    // The full path of the saved file, compared byte for byte after each render and expected
    // verbatim in the trace.
    QString file_;

private slots:
    // The database is detached before the file is written under the home's ARQ2024 folder, which
    // is where the December render and the trace look for it.
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>();
        insertTestMunicipality(*db_);
        db_->writeHome();
        db_->detach();
        MemTable t;
        reports::defineSecurities24(t);
        // Amounts are passed in cents so the expected totals are exact. The group and code strings
        // are what --group and --code are matched against.
        auto row = [&](const char* grupo, const char* codigo, const char* titulo, const char* empresa, int acoes,
                       std::int64_t nominal, std::int64_t anterior, std::int64_t inscricao, std::int64_t baixa,
                       std::int64_t atual) {
            t.appendRecord({{"VINGRUPO", grupo}, {"VINCODIGO", codigo}, {"NRTITULO", titulo}, {"NMEMPRESA", empresa},
                            {"QTACOES", acoes}, {"VLNOMINAL", cents(nominal)}, {"VLSALDOANTERIOR", cents(anterior)},
                            {"VLINSCRICAO", cents(inscricao)}, {"VLBAIXA", cents(baixa)}, {"VLSALDOATUAL", cents(atual)}});
        };
        // Appended in the order B, A, C. The report must print in account-text order (A, B, C), as
        // the expected lines show.
        row("001", "01", "T-9", "B - Ações da Empresa B", 2, 10010, 5000, 6000, 1000, 10000);
        row("002", "01", "", "A - Ações da Empresa A", 1, 10, 20, 0, 0, 20);
        row("002", "02", "", "C - Quotas da Empresa C", 4, 100, 100, 0, 0, 100);
        file_ = db_->home() + "ARQ2024/" + privatefile::Securities24;
        t.saveToFile(file_);
    }

    // All three rows sum to 2 + 1 + 4 = 7 shares and 100,10 + 0,10 + 1,00 = 101,20 nominal. --code
    // without --group keeps all three rows. Group "00" selects nothing even though it is a prefix
    // of both groups, and the zero totals are still printed.
    void printsTheFileAsSaved_data()
    {
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QStringList>("linhas");
        const QString a = " | A - Ações da Empresa A | 1 | 0,10 | 0,20 | 0,00 | 0,00 | 0,20";
        const QString b = "T-9 | B - Ações da Empresa B | 2 | 100,10 | 50,00 | 60,00 | 10,00 | 100,00";
        const QString c = " | C - Quotas da Empresa C | 4 | 1,00 | 1,00 | 0,00 | 0,00 | 1,00";
        QTest::newRow("every binding") << QStringList{} << QStringList{a, b, c,
            "TOTAL GERAL |  | 7 | 101,20 | 51,20 | 60,00 | 10,00 | 101,20"};
        QTest::newRow("a code without a group") << QStringList{"--code", "02"} << QStringList{a, b, c,
            "TOTAL GERAL |  | 7 | 101,20 | 51,20 | 60,00 | 10,00 | 101,20"};
        QTest::newRow("group 002") << QStringList{"--group", "002"} << QStringList{a, c,
            "TOTAL GERAL |  | 5 | 1,10 | 1,20 | 0,00 | 0,00 | 1,20"};
        QTest::newRow("group 002, code 02") << QStringList{"--group", "002", "--code", "02"} << QStringList{c,
            "TOTAL GERAL |  | 4 | 1,00 | 1,00 | 0,00 | 0,00 | 1,00"};
        QTest::newRow("nothing in the binding") << QStringList{"--group", "00"} << QStringList{
            "TOTAL GERAL |  | 0 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00"};
    }

    void printsTheFileAsSaved()
    {
        QFETCH(QStringList, opcoes);
        QFETCH(QStringList, linhas);
        // Snapshots the file before rendering. The comparison at the end fails if printing
        // rewrites or reorders it.
        const QByteArray before = [&] { QFile f(file_); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        const QString pdf = renderPdf(db_->home(), QStringList{"render", "LC101/24", "--month", "12"} + opcoes,
                                      out_.filePath(QString(QTest::currentDataTag()) + ".pdf"));
        QVERIFY(!pdf.isEmpty());
        // Keeps lines whose next-balance cell (index 7) holds an amount, which covers the detail
        // rows and TOTAL GERAL.
        QCOMPARE(linesWhere(pdfColumns(pdf, kColumns), 7, "^-?[\\d.]+,\\d\\d$"), linhas);
        const QString text = pdfText(pdf);
        // With --month 12 and no --today, the place-and-date line falls on the last day of
        // December.
        for (const char* s : {"ANEXO 24", "Dezembro/2024", "VILA TESTE, 31 de dezembro de 2024"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
        QFile f(file_);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    // In place of SQL, the trace names the file read.
    void traceNamesTheFile()
    {
        QString out;
        QVERIFY(velmarCliSucceeds(db_->home(), {"sql", "LC101/24", "--month", "12"}, &out));
        // For this annex, the sql subcommand reports the file it reads instead of queries, and
        // must name the same path that file_ holds.
        QVERIFY2(out.contains("Relatório gerado a partir do arquivo " + file_), qPrintable(out));
    }
};

// Runs with a core application object only.
QTEST_GUILESS_MAIN(TestAnexo24)
#include "tst_anexo24.moc"
