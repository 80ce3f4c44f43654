// Anexo 20 (personnel expense by organ) rendered by velmar-cli on hand-made commitments and
// payments: March's whole page against its reviewed listing (expected/), the other months and
// selections read back from the PDF.
//
// Dotations (personnel: category 3.1.90 or ledger account 3236):
//   1 organ 01/001 CÂMARA          3.1.90.11  binding 001  entity 1
//   2 organ 02/002 GABINETE        3.3.90.39, account 323601 (personnel by account)  binding 002
//   3 organ 02/003 SAÚDE           3.1.90.13  binding 003  entity 2 (no movement)
//   4 organ 02/002                 3.3.90.30  not personnel
// Commitments (PKEMPA, date, type, dotation, binding, amount):
//   1 -  01.01 OR 1 001  1000      2 -  15.01 OR 1 009  500
//   3 -  10.01 RD 2 001   300      4 3  20.01 OR 2 001   50  (belongs to the RD)
//   5 -  05.02 OR 2 001   700      6 5  10.02 OR 2 001 -100  (annuls part of 5)
//   7 -  01.02 OR 4 001   999      8 -  05.03 ES 1 001  200
// Paid orders: 01.01 pays 1 400; 20.01 pays 3 300 and 2 100; 15.02 pays 4 50, 5 250, 7 999;
// 10.03 pays 8 150 and 1 600; an order of 12.03 not yet paid (8 50) counts nowhere.
//
// January (2 to 31 January; accumulated from 1 January):
//   01001 committed 500 | 1.500, paid 100 | 500;  02002 committed blank, paid 300 | 300
//   totals 500,00 | 1.500,00 | 400,00 | 800,00
// March: 01001 200 | 1.700 | 750 | 1.250;  02002 blank | 600,00 (700 - 100: the originals
//   count while an RD exists; 3 and 4 do not) | blank | 600 (the RD's payments count)
//   totals 200,00 | 2.300,00 | 750,00 | 1.850,00
// March, binding group 001: only 01001 is listed (dotation binding); committed 200 | 1.200
//   (commitment binding: 2 is 009), paid 750 | 1.150 (payment binding).

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexPdfSupport.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"

using namespace velmar::test;

namespace {

// Organ code, organ name, committed in / up to the month, paid in / up to the month.
const QList<double> kColumns{0, 14, 94, 121.3, 148.6, 175.9, 203.2};

QString organ(const QString& code, const QString& nome, const QStringList& figures)
{
    return code + " | " + nome + " | " + figures.join(" | ");
}

// An organ's line (its code) or the totals' line (figures under an empty organ).
bool isFigureLine(const QStringList& cells)
{
    static const QRegularExpression code("^\\d{5}$"), money("^$|^[\\d.]+,\\d\\d$");
    const QStringList figures = cells.mid(2);
    for (const QString& f : figures)
        if (!money.match(f).hasMatch()) return false;
    return code.match(cells.value(0)).hasMatch() || (cells.value(0).isEmpty() && !figures.join("").isEmpty());
}

QString totals(const QStringList& figures) { return " |  | " + figures.join(" | "); }

const QString kCamara = "01001";
const QString kGabinete = "02002";
const QString kSaude = "02003";

}  // namespace

class TestAnexo20 : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    QTemporaryDir out_;

    QString render(const QString& nome, const QStringList& opcoes)
    {
        return renderPdf(db_->home(), QStringList{"render", "LC101/20", "--today", "2024-04-02"} + opcoes,
                         out_.filePath(nome + ".pdf"));
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>();
        db_->insert("CADCLI", "CODCLI, MEXER, CLNT1, CID, PREN, PRE, CONN, CON",
                    {"1, '2024', 'PREFEITURA MUNICIPAL DE TESTE', 'Vila Teste', 'Ana Prefeita', 'Prefeita Municipal', "
                     "'Bruno Contador', 'Contador'"});
        db_->insert("TABEMPRESA", "EMPRESA, NOME", {"1, 'PREFEITURA DE VILA TESTE'", "2, 'FUNDO DE SAÚDE'"});
        db_->insert("TABORGAO", "PODER, ORGAO, NOME",
                    {"'01', '001', 'CÂMARA MUNICIPAL'", "'02', '002', 'GABINETE DO PREFEITO'",
                     "'02', '003', 'SECRETARIA DE SAÚDE'", "'02', '004', 'SECRETARIA SEM DOTAÇÃO'"});
        db_->insert("DESDIS", "FICHA, EMPRESA, PODER, ORGAO, CATEC, BALCO, VINGRUPO, VINCODIGO, EXTRA",
                    {"1, 1, '01', '001', '3.1.90.11', '333190', '001', '01', 'N'",
                     "2, 1, '02', '002', '3.3.90.39', '323601', '002', '01', 'N'",
                     "3, 2, '02', '003', '3.1.90.13', '333190', '003', '01', 'N'",
                     "4, 1, '02', '002', '3.3.90.30', '333390', '001', '01', 'N'"});
        db_->insert("DESPES", "PKEMP, PKEMPA, NEMPG, DATAE, TPEM, FICHA, VINGRUPO, VINCODIGO, VADEM",
                    {"1, NULL, 1, '2024-01-01', 'OR', 1, '001', '01', 1000",
                     "2, NULL, 2, '2024-01-15', 'OR', 1, '009', '01', 500",
                     "3, NULL, 3, '2024-01-10', 'RD', 2, '001', '01', 300",
                     "4, 3, 3, '2024-01-20', 'OR', 2, '001', '01', 50",
                     "5, NULL, 5, '2024-02-05', 'OR', 2, '001', '01', 700",
                     "6, 5, 5, '2024-02-10', 'OR', 2, '001', '01', -100",
                     "7, NULL, 7, '2024-02-01', 'OR', 4, '001', '01', 999",
                     "8, NULL, 8, '2024-03-05', 'ES', 1, '001', '01', 200"});
        db_->insert("ORDPAG", "ORDPG, DATA, DTPAG, COMP",
                    {"1, '2024-01-01', '2024-01-01', 'S'", "2, '2024-01-20', '2024-01-20', 'S'",
                     "3, '2024-02-15', '2024-02-15', 'S'", "4, '2024-03-10', '2024-03-10', 'S'",
                     "5, '2024-03-12', '2024-03-12', 'N'"});
        db_->insert("ORDPAGEMP", "PKOPE, ORDPG, PKEMP, VALOR",
                    {"1, 1, 1, 400", "2, 2, 3, 300", "3, 2, 2, 100", "4, 3, 4, 50", "5, 3, 5, 250", "6, 3, 7, 999",
                     "7, 4, 8, 150", "8, 4, 1, 600", "9, 5, 8, 50"});
        db_->writeHome();
        db_->detach();
    }

    // March, the whole page: the organ without movement listed blank, totals, no memo.
    void marchPage()
    {
        const QString dump = cliDump(db_->home(), {"render", "LC101/20", "--today", "2024-04-02", "--month", "3"});
        VERIFY_DUMP("anexo20_marco", dump);
    }

    void figures_data()
    {
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QStringList>("linhas");
        const QString saude = organ(kSaude, "SECRETARIA DE SAÚDE", {"", "", "", ""});
        QTest::newRow("January: from 2 January, accumulated from the 1st")
            << QStringList{"--month", "1"}
            << QStringList{organ(kCamara, "CÂMARA MUNICIPAL", {"500,00", "1.500,00", "100,00", "500,00"}),
                           organ(kGabinete, "GABINETE DO PREFEITO", {"", "", "300,00", "300,00"}), saude,
                           totals({"500,00", "1.500,00", "400,00", "800,00"})};
        QTest::newRow("March: RD and its child out of committed, originals in, payments all in")
            << QStringList{"--month", "3"}
            << QStringList{organ(kCamara, "CÂMARA MUNICIPAL", {"200,00", "1.700,00", "750,00", "1.250,00"}),
                           organ(kGabinete, "GABINETE DO PREFEITO", {"", "600,00", "", "600,00"}), saude,
                           totals({"200,00", "2.300,00", "750,00", "1.850,00"})};
        QTest::newRow("binding group: organs by dotation, committed by commitment, paid by payment")
            << QStringList{"--month", "3", "--group", "001"}
            << QStringList{organ(kCamara, "CÂMARA MUNICIPAL", {"200,00", "1.200,00", "750,00", "1.150,00"}),
                           totals({"200,00", "1.200,00", "750,00", "1.150,00"})};
        QTest::newRow("entity 2: its organ only, nothing moved")
            << QStringList{"--month", "3", "--entity", "2"} << QStringList{saude};
    }

    void figures()
    {
        QFETCH(QStringList, opcoes);
        QFETCH(QStringList, linhas);
        const QString pdf = render(QTest::currentDataTag(), opcoes);
        QVERIFY(!pdf.isEmpty());
        QStringList got;
        for (const QStringList& cells : pdfColumns(pdf, kColumns))
            if (isFigureLine(cells)) got << cells.join(" | ");
        QCOMPARE(got, linhas);
        QVERIFY2(runProgram("pdfinfo", {pdf}).contains("612 x 792 pts (letter)"), "portrait");
    }

    // Every value is bound; the trace names the five statements.
    void statements()
    {
        configuraOrdenador(db_->home(), false);
        QString out;
        const QStringList args{"sql", "LC101/20", "--month", "1", "--entity", "1", "--group", "0'1"};
        QVERIFY(velmarCliSucceeds(db_->home(), args, &out));
        for (const char* s : {"/* VALOR EMPENHADO */", "/* VALOR EMPENHADO ACUMULADO */", "/* VALOR PAGO */",
                              "/* VALOR PAGO ACUMULADO */", "/* SQL PRINCIPAL */", "DESDIS.EMPRESA = ?",
                              "DESPES.VINGRUPO STARTING WITH ?", "VIEWVAPAG.VINGRUPO STARTING WITH ?",
                              "DESDIS.VINGRUPO STARTING WITH ?", "'02.01.2024'", "'31.01.2024'", "'0''1'"})
            QVERIFY2(out.contains(QString::fromUtf8(s)), s);
        QVERIFY2(!out.contains("LIKE '0"), qPrintable(out));
    }
};

QTEST_MAIN(TestAnexo20)
#include "tst_anexo20.moc"
