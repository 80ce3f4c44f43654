// Anexo 17 (payments of the month, detailed) rendered by velmar-cli on hand-made payments:
// January's whole page against its reviewed listing (expected/), the selections and the
// summary figures read back from the PDF.
//
// Dotations: 1 budgetary (EXTRA N, account 333903, project 2001) entity 1; 2 carried over
// (EXTRA S, account 321101) entity 1; 3 extra-budgetary (EXTRA S, account 411200) entity 2.
// Commitments: 12 OR of dotation 1, P-12, ALFA LTDA, binding 001; 7 OR of dotation 2, from
// 2023, previous element 3.3.90.36 and programme "04.122.0001.2005" (characters 13-16: 2005),
// P-07, BETA ME, binding 001; 30 ES of dotation 3, P-30, GAMA SA, binding 002.
// Paid orders (date, commitment/sub-commitment, amount, cheques by key):
//   1 01.01 12/0 100   (1 January: outside January's period)
//   2 15.01 12/2 200   cheque 1 1111-1; liquidations of 12/2: 11.01 +200, redone 12.01 +200,
//                      the first annulled 13.01 -200 (the latest that is not an annulment: 12.01)
//   3 15.01 12/0 300   cheques 5 2222-2 and 4 1111-1 (the first is the lowest key: 1111-1);
//                      liquidation 11.01
//   4 20.01  7/0 150   cheque 2 3333-3, no liquidation
//   5 25.01 30/0  50   cheque 3 4444-4
// January: OR - 12 300, OR - 12/2 200 (one line, liquidated 12/01), RP - 7 150, ES - 30 50:
// TOTAL GERAL 700,00; budgetary 500,00, extra-budgetary 50,00, carried over 150,00.

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexPdfSupport.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"

using namespace velmar::test;

namespace {

// Day, process, commitment, date, element, project, account, liquidation, payment, creditor, value.
const QList<double> kColumns{0, 8, 30, 58, 74, 92, 104, 124, 142, 160, 236, 266.7};
const QString kMoney = "^-?[\\d.]+,\\d\\d$";

const QString kOr12 = "15 | P-12 | OR - 12 | 10/01/2024 | 3.3.90.30 | 2001 | 1111-1 | 11/01/2024 | 15/01/2024 | ALFA LTDA | 300,00";
const QString kOr12Sub = "15 | P-12 | OR - 12/2 | 10/01/2024 | 3.3.90.30 | 2001 | 1111-1 | 12/01/2024 | 15/01/2024 | ALFA LTDA | 200,00";
const QString kRp7 = "20 | P-07 | RP - 7 | 10/05/2023 | 3.3.90.36 | 2005 | 3333-3 |  | 20/01/2024 | BETA ME | 150,00";
const QString kEs30 = "25 | P-30 | ES - 30 | 05/01/2024 | 3.3.90.92 | 0000 | 4444-4 |  | 25/01/2024 | GAMA SA | 50,00";

// The summary: the total and the three figures.
QStringList summary(const QString& total, const QString& orcamentario, const QString& extra, const QString& restos)
{
    const QString blank = " |  |  |  |  |  |  |  |  | ";
    return {blank + "TOTAL GERAL | " + total, blank + QString::fromUtf8("Orçamentário . . . . . . . . . : | ") + orcamentario,
            blank + QString::fromUtf8("Extra Orçamentário. . . . . : | ") + extra,
            blank + "Restos a Pagar . . . . . . . . . : | " + restos};
}

}  // namespace

class TestAnexo17 : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    QTemporaryDir out_;

    QStringList listing(const QString& nome, const QStringList& opcoes)
    {
        const QString pdf = renderPdf(db_->home(), QStringList{"render", "LC101/17", "--today", "2024-02-02"} + opcoes,
                                      out_.filePath(nome + ".pdf"));
        return linesWhere(pdfColumns(pdf, kColumns), 10, kMoney);
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>();
        db_->insert("CADCLI", "CODCLI, MEXER, CLNT1, CID, PREN, PRE, CONN, CON",
                    {"1, '2024', 'PREFEITURA MUNICIPAL DE TESTE', 'Vila Teste', 'Ana Prefeita', 'Prefeita Municipal', "
                     "'Bruno Contador', 'Contador'"});
        db_->insert("TABEMPRESA", "EMPRESA, NOME", {"1, 'PREFEITURA DE VILA TESTE'", "2, 'FUNDO DE PREVIDÊNCIA'"});
        db_->insert("DESDIS", "FICHA, EMPRESA, EXTRA, BALCO, PROJATIV",
                    {"1, 1, 'N', '333903', '2001'", "2, 1, 'S', '321101', '9999'", "3, 2, 'S', '411200', '0000'"});
        db_->insert("DESFOR", "CODIF, NOME", {"1, 'ALFA LTDA'", "2, 'BETA ME'", "3, 'GAMA SA'"});
        db_->insert("DESPES",
                    "PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, CATEC, CATEC_ANT, CFPRO_ANT, PROC, VINGRUPO, VINCODIGO, VADEM",
                    {"1, 12, '2024-01-10', 'OR', 1, 1, '3.3.90.30', NULL, NULL, 'P-12', '001', '01', 1000",
                     "2, 7, '2023-05-10', 'OR', 2, 2, '3.3.90.39', '3.3.90.36', '04.122.0001.2005', 'P-07', '001', '01', 150",
                     "3, 30, '2024-01-05', 'ES', 3, 3, '3.3.90.92', NULL, NULL, 'P-30', '002', '01', 400"});
        db_->insert("LIQUIDACAO", "PKLIQ, PKEMP, NUMSUB, DATAE, VALOR",
                    {"1, 1, 2, '2024-01-11', 200", "2, 1, 2, '2024-01-13', -200", "3, 1, 2, '2024-01-12', 200",
                     "4, 1, 0, '2024-01-11', 300"});
        db_->insert("ORDPAG", "ORDPG, DATA, DTPAG, COMP",
                    {"1, '2024-01-01', '2024-01-01', 'S'", "2, '2024-01-15', '2024-01-15', 'S'",
                     "3, '2024-01-15', '2024-01-15', 'S'", "4, '2024-01-20', '2024-01-20', 'S'",
                     "5, '2024-01-25', '2024-01-25', 'S'"});
        db_->insert("ORDPAGEMP", "PKOPE, ORDPG, PKEMP, NUMSUB, VALOR",
                    {"1, 1, 1, 0, 100", "2, 2, 1, 2, 200", "3, 3, 1, 0, 300", "4, 4, 2, 0, 150", "5, 5, 3, 0, 50"});
        db_->insert("CHEQORD", "PKCHEQ, ORDPG, CONTA, CHEQN",
                    {"5, 3, '2222-2', '000005'", "1, 2, '1111-1', '000001'", "4, 3, '1111-1', '000004'",
                     "2, 4, '3333-3', '000002'", "3, 5, '4444-4', '000003'"});
        db_->writeHome();
        configuraOrdenador(db_->home(), false);
        db_->detach();
    }

    // January, the whole page.
    void januaryPage()
    {
        const QString dump = cliDump(db_->home(), {"render", "LC101/17", "--today", "2024-02-02", "--month", "1"});
        VERIFY_DUMP("anexo17_janeiro", dump);
    }

    void listing_data()
    {
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("January: one payment of each kind, 1 January out")
            << QStringList{"--month", "1"}
            << QStringList{kOr12, kOr12Sub, kRp7, kEs30} + summary("700,00", "500,00", "50,00", "150,00");
        QTest::newRow("entity 1") << QStringList{"--month", "1", "--entity", "1"}
                                  << QStringList{kOr12, kOr12Sub, kRp7} + summary("650,00", "500,00", "0,00", "150,00");
        QTest::newRow("binding group 002") << QStringList{"--month", "1", "--group", "002"}
                                           << QStringList{kEs30} + summary("50,00", "0,00", "50,00", "0,00");
        QTest::newRow("February: no payment") << QStringList{"--month", "2"}
                                              << summary("0,00", "0,00", "0,00", "0,00");
    }

    void listing()
    {
        QFETCH(QStringList, opcoes);
        QFETCH(QStringList, linhas);
        QCOMPARE(this->listing(QTest::currentDataTag(), opcoes), linhas);
    }

    void boundParameters()
    {
        QString out;
        const QStringList args{"sql", "LC101/17", "--month", "1", "--entity", "1", "--group", "0'1"};
        QVERIFY(velmarCliSucceeds(db_->home(), args, &out));
        for (const char* s : {"VIEWVAPAG_ORDPG(?, ?)", " WHERE DESDIS.EMPRESA = ?", "AND DESPES.VINGRUPO STARTING WITH ?",
                              "AND A.VINGRUPO STARTING WITH ?", "'02.01.2024'", "'31.01.2024'", "'0''1'"})
            QVERIFY2(out.contains(QString::fromUtf8(s)), s);
    }
};

QTEST_MAIN(TestAnexo17)
#include "tst_anexo17.moc"
