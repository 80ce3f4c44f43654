// Anexo 19 (payments of the month, by cheque) rendered by velmar-cli on hand-made payment
// allocations: January's whole page against its reviewed listing (expected/), the grouping,
// the order and the selections read back from the PDF.
//
// Commitments: 1 P-1 "Material de limpeza" ALFA LTDA (dotation of entity 1, binding 001);
// 2 P-2 "Serviço de manutenção" BETA ME (entity 2, binding 002); 3 P-3 "Combustível" BETA ME
// (entity 1, binding 001). Allocations (order, commitment, account, cheque, date, amount):
//   10 1 1111-1 000009 01.01  99     (1 January: outside January's period)
//   11 1 1111-1 000002 10.01 100 and 50,25 (one line: 150,25)
//   12 2 2222-2 000001 10.01 300     13 3 1111-1 000002 10.01 20
//   14 3 0000-9 000002 10.01   5     15 2 2222-2 000001 05.01 40
//   16 1 1111-1 000003 01.02  70     (February)
// January, by date and cheque, then account and order: 05/01 P-2 40,00; 10/01 cheque 000001
// P-2 300,00; cheque 000002 account 0000-9 P-3 5,00, account 1111-1 order 11 P-1 150,25 and
// order 13 P-3 20,00: TOTAL GERAL 515,25. Entity 1: 175,25; binding group 002: 340,00.

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexPdfSupport.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"

using namespace velmar::test;

namespace {

// Date, process and order over account and cheque, object, creditor, value.
const QList<double> kColumns{0, 20, 72, 180, 236, 266.7};

// Builds the two PDF rows one payment prints. The first holds date, process and order, object,
// creditor and value. The second holds only account and cheque, under the process column. These
// are the five cells cut by the six edges of kColumns.
QStringList payment(const QString& date, const QString& processOrder, const QString& accountCheque, const QString& object,
                    const QString& creditor, const QString& value)
{
    return {date + " | " + processOrder + " | " + object + " | " + creditor + " | " + value,
            " | " + accountCheque + " |  |  | "};
}

// Allocation 15 on 5 January comes first because rows are ordered by date before cheque.
const QStringList kP2Dia5 = payment("05/01/2024", "P-2 15", "2222-2 000001", QString::fromUtf8("Serviço de manutenção"),
                                    "BETA ME", "40,00");
// Order 12 on 10 January comes before the other 10 January payments because its cheque 000001
// sorts before 000002.
const QStringList kP2Dia10 = payment("10/01/2024", "P-2 12", "2222-2 000001", QString::fromUtf8("Serviço de manutenção"),
                                     "BETA ME", "300,00");
// Within cheque 000002, account 0000-9 sorts before 1111-1, so order 14 leads that cheque.
const QStringList kP3Conta0 = payment("10/01/2024", "P-3 14", "0000-9 000002", QString::fromUtf8("Combustível"), "BETA ME",
                                      "5,00");
// Allocations 2 and 3 of order 11 share account, cheque and commitment, so they print as one line:
// 100 + 50,25 = 150,25.
const QStringList kP1 = payment("10/01/2024", "P-1 11", "1111-1 000002", "Material de limpeza", "ALFA LTDA", "150,25");
// Same account and cheque as order 11, so order 13 follows it by order number.
const QStringList kP3Ordem13 = payment("10/01/2024", "P-3 13", "1111-1 000002", QString::fromUtf8("Combustível"),
                                       "BETA ME", "20,00");

// The total row leaves the first three cells blank and puts the label in the creditor column. That
// blank first cell and money in the fifth cell are what listing() uses to keep it.
QString total(const QString& value) { return " |  |  | TOTAL GERAL | " + value; }

}  // namespace

class TestAnexo19 : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    QTemporaryDir out_;

    // Renders with the given options into out_, named after the data tag, and cuts each PDF line
    // into cells by kColumns. Only three kinds of line are kept: a date in the first cell (the
    // payment's first row), account and cheque in the second (its second row), or a blank first
    // cell with money in the fifth (the total). Headers and signatures drop out.
    QStringList listing(const QString& nome, const QStringList& opcoes)
    {
        const QString pdf = renderPdf(db_->home(), QStringList{"render", "LC101/19", "--today", "2024-02-02"} + opcoes,
                                      out_.filePath(nome + ".pdf"));
        // The cheque pattern is four digits, a dash, a digit, a space and six digits, as "1111-1
        // 000002". value() gives "" for short rows, so a line with fewer cells matches none of
        // them.
        static const QRegularExpression date("^\\d\\d/\\d\\d/\\d{4}$"), cheque("^\\d{4}-\\d \\d{6}$"),
            money("^[\\d.]+,\\d\\d$");
        QStringList got;
        for (const QStringList& cells : pdfColumns(pdf, kColumns))
            if (date.match(cells.value(0)).hasMatch() || cheque.match(cells.value(1)).hasMatch()
                || (cells.value(0).isEmpty() && money.match(cells.value(4)).hasMatch()))
                got << cells.join(" | ");
        return got;
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>();
        db_->insert("CADCLI", "CODCLI, MEXER, CLNT1, CID, PREN, PRE, CONN, CON",
                    {"1, '2024', 'PREFEITURA MUNICIPAL DE TESTE', 'Vila Teste', 'Ana Prefeita', 'Prefeita Municipal', "
                     "'Bruno Contador', 'Contador'"});
        db_->insert("TABEMPRESA", "EMPRESA, NOME", {"1, 'PREFEITURA DE VILA TESTE'", "2, 'FUNDO DE SAÚDE'"});
        db_->insert("DESDIS", "FICHA, EMPRESA, EXTRA", {"1, 1, 'N'", "2, 2, 'N'"});
        db_->insert("DESFOR", "CODIF, NOME", {"1, 'ALFA LTDA'", "2, 'BETA ME'"});
        // Commitment 3 is BETA ME but uses dotation 1, so it counts for entity 1 and binding group
        // 001. Only P-2 belongs to entity 2 and group 002.
        db_->insert("DESPES", "PKEMP, NEMPG, TPEM, FICHA, CODIF, PROC, VINGRUPO, VINCODIGO, VADEM, PRODU",
                    {"1, 1, 'OR', 1, 1, 'P-1', '001', '01', 1000, 'Material de limpeza'",
                     "2, 2, 'OR', 2, 2, 'P-2', '002', '01', 1000, 'Serviço de manutenção'",
                     "3, 3, 'OR', 1, 2, 'P-3', '001', '01', 1000, 'Combustível'"});
        // Allocation 10 on 1 January falls before the period that boundParameters shows starting
        // on 02.01.2024. Allocation 16 is in February, so neither reaches January's listing.
        db_->insert("RATEIO_PAGAMENTO", "PKRATEIO, ORDPG, PKEMP, CONTA, CHEQN, DTLAN, VALOR",
                    {"1, 10, 1, '1111-1', '000009', '2024-01-01', 99", "2, 11, 1, '1111-1', '000002', '2024-01-10', 100",
                     "3, 11, 1, '1111-1', '000002', '2024-01-10', 50.25", "4, 12, 2, '2222-2', '000001', '2024-01-10', 300",
                     "5, 13, 3, '1111-1', '000002', '2024-01-10', 20", "6, 14, 3, '0000-9', '000002', '2024-01-10', 5",
                     "7, 15, 2, '2222-2', '000001', '2024-01-05', 40", "8, 16, 1, '1111-1', '000003', '2024-02-01', 70"});
        db_->writeHome();
        configuraOrdenador(db_->home(), false);
        db_->detach();
    }

    void januaryPage()
    {
        const QString dump = cliDump(db_->home(), {"render", "LC101/19", "--today", "2024-02-02", "--month", "1"});
        VERIFY_DUMP("anexo19_janeiro", dump);
    }

    void listing_data()
    {
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QStringList>("linhas");
        // 40 + 300 + 5 + 150,25 + 20 = 515,25. Allocations 10 and 16 are left out.
        QTest::newRow("January: one line per cheque and commitment, by date and cheque")
            << QStringList{"--month", "1"}
            << kP2Dia5 + kP2Dia10 + kP3Conta0 + kP1 + kP3Ordem13 + QStringList{total("515,25")};
        // Entity 1 keeps the commitments of dotation 1, P-1 and P-3: 5 + 150,25 + 20 = 175,25.
        QTest::newRow("entity 1") << QStringList{"--month", "1", "--entity", "1"}
                                  << kP3Conta0 + kP1 + kP3Ordem13 + QStringList{total("175,25")};
        // Group 002 keeps only P-2: 40 + 300 = 340,00.
        QTest::newRow("binding group 002") << QStringList{"--month", "1", "--group", "002"}
                                           << kP2Dia5 + kP2Dia10 + QStringList{total("340,00")};
    }

    void listing()
    {
        QFETCH(QStringList, opcoes);
        QFETCH(QStringList, linhas);
        QCOMPARE(this->listing(QTest::currentDataTag(), opcoes), linhas);
    }

    // The sql command prints the statement with placeholders and its bound values. The quote in
    // the group appears doubled as '0''2', not spliced into the text. The period bounds are
    // 02.01.2024 and 31.01.2024.
    void boundParameters()
    {
        QString out;
        const QStringList args{"sql", "LC101/19", "--month", "1", "--entity", "2", "--group", "0'2"};
        QVERIFY(velmarCliSucceeds(db_->home(), args, &out));
        for (const char* s : {"A.DTLAN >= ? AND A.DTLAN <= ?", "AND DESDIS.EMPRESA = ?", "AND DESPES.VINGRUPO STARTING WITH ?",
                              "'02.01.2024'", "'31.01.2024'", "'0''2'"})
            QVERIFY2(out.contains(QString::fromUtf8(s)), s);
    }
};

QTEST_MAIN(TestAnexo19)
#include "tst_anexo19.moc"
