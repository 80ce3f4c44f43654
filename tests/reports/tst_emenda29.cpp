// The EMENDA29 lists (02SD paid expenses, 03SD restos a pagar paid, 04SD commitments against
// agreements) rendered by velmar-cli on a hand-made January 2004, read back from the PDF;
// an empty month against its reviewed listing (expected/).
//
// Allocations: 1 health 10.301 of entity 1, binding 001/01 (own resources); 2 health 10.302 of
// entity 2, binding 002/01 (an agreement, "CONVÊNIO SUS"); 3 administration 04.122 carried over
// (account 321101) of entity 1; 4 health 10.301 of entity 1, binding 003/01 of type 'RP'.
// Commitments: 10 (alloc 1, 01.01, original), 20 (alloc 2, 02.01, original), 30 (alloc 3, from
// 2003), 40 (alloc 1, 15.01, RD), 41 (alloc 1, 16.01, belongs to the RD 40), 50 (alloc 4, 20.01).
// Paid orders:
//   1 01.01 10/0 100   (1 January: outside January's period)
//   2 02.01 10/0 200   cheques on 2222-2 (key 1) and 1111-1 (key 2): the lowest account, 1111-1
//   3 02.01 10/3  50   no cheque
//   4 05.01 20/0 300   cheque on 3333-3
//   5 06.01 30/0 120   cheque on 4444-4 (carried over, not health)
// 02SD: 200 + 50 + 300 = 550,00 (entity 1: 250,00; entity 2: 300,00). 03SD: 120,00.
// 04SD (January from the 2nd): only commitment 20, 500,00, with or without an entity.

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"

using namespace velmar::test;

namespace {

const QList<double> kPayments{0, 10.69, 29.95, 47.06, 64.17, 77.0, 96.25, 113.36, 177.53, 203.2};
const QList<double> kCommitments{0, 19.88, 35.34, 53.01, 66.26, 99.39, 117.06, 176.7, 203.2};
const QString kMoney = "^-?[\\d.]+,\\d\\d$";

const QString kOrder2 = "00002 | P-10 | 10 | 3.3.90.30 | 2001 | 1111-1 | 02/01/2004 | ALFA LTDA | 200,00";
const QString kOrder3 = "00003 | P-10 | 10/3 | 3.3.90.30 | 2001 |  | 02/01/2004 | ALFA LTDA | 50,00";
const QString kOrder4 = "00004 | P-20 | 20 | 3.3.90.39 | 2002 | 3333-3 | 05/01/2004 | BETA ME | 300,00";
const QString kOrder5 = "00005 | P-30 | 30 | 3.3.90.36 | 2003 | 4444-4 | 06/01/2004 | GAMA SA | 120,00";
const QString kCommitment20 = "P-20 | 20 | 3.3.90.39 | 2002 | CONVÊNIO SUS | 02/01/2004 | BETA ME | 500,00";

QString total(const QString& value, int columns)
{
    QStringList cells;
    for (int i = 0; i < columns - 3; ++i) cells << QString();
    cells << "TOTAL GERAL" << QString() << value;
    return cells.join(" | ");
}

}  // namespace

class TestEmenda29 : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    QTemporaryDir out_;

    QStringList listing(const QString& report, const QStringList& opcoes, const QList<double>& columns)
    {
        const QString pdf = renderPdf(db_->home(), QStringList{"render", report, "--today", "2004-02-02"} + opcoes,
                                      out_.filePath(QString(QTest::currentDataTag()).replace('/', '_') + ".pdf"));
        return linesWhere(pdfColumns(pdf, columns), int(columns.size()) - 2, kMoney);
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>(2004);
        insertTestMunicipality(*db_);
        db_->insert("VINCODIGO", "VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO",
                    {"'001', '01', 'RECURSOS PRÓPRIOS', 'R'", "'002', '01', 'SUS', 'CV'", "'003', '01', 'RESTOS', 'RP'"});
        db_->insert("CADCONV", "CODCONV, NOME, VINGRUPO, VINCODIGO", {"1, 'CONVÊNIO SUS', '002', '01'"});
        db_->insert("DESDIS", "FICHA, EMPRESA, CFPRO, EXTRA, BALCO, PROJATIV, VINGRUPO, VINCODIGO",
                    {"1, 1, '10.301.0001.2001', 'N', '333903', '2001', '001', '01'",
                     "2, 2, '10.302.0001.2002', 'N', '333903', '2002', '002', '01'",
                     "3, 1, '04.122.0001.2003', 'S', '321101', '2003', '001', '01'",
                     "4, 1, '10.301.0001.2001', 'N', '333903', '2001', '003', '01'"});
        db_->insert("DESFOR", "CODIF, NOME", {"1, 'ALFA LTDA'", "2, 'BETA ME'", "3, 'GAMA SA'"});
        db_->insert("DESPES", "PKEMP, PKEMPA, NEMPG, DATAE, TPEM, FICHA, CODIF, CATEC, PROC, VINGRUPO, VINCODIGO, VADEM",
                    {"1, NULL, 10, '2004-01-01', 'OR', 1, 1, '3.3.90.30', 'P-10', '001', '01', 1000",
                     "2, NULL, 20, '2004-01-02', 'OR', 2, 2, '3.3.90.39', 'P-20', '002', '01', 500",
                     "3, NULL, 30, '2003-06-10', 'OR', 3, 3, '3.3.90.36', 'P-30', '001', '01', 300",
                     "4, NULL, 40, '2004-01-15', 'RD', 1, 1, '3.3.90.30', 'P-40', '001', '01', 80",
                     "5, 4, 41, '2004-01-16', 'OR', 1, 1, '3.3.90.30', 'P-41', '001', '01', 60",
                     "6, NULL, 50, '2004-01-20', 'OR', 4, 1, '3.3.90.30', 'P-50', '003', '01', 70"});
        db_->insert("ORDPAG", "ORDPG, DATA, DTPAG, COMP",
                    {"1, '2004-01-01', '2004-01-01', 'S'", "2, '2004-01-02', '2004-01-02', 'S'",
                     "3, '2004-01-02', '2004-01-02', 'S'", "4, '2004-01-05', '2004-01-05', 'S'",
                     "5, '2004-01-06', '2004-01-06', 'S'"});
        db_->insert("ORDPAGEMP", "PKOPE, ORDPG, PKEMP, NUMSUB, VALOR",
                    {"1, 1, 1, 0, 100", "2, 2, 1, 0, 200", "3, 3, 1, 3, 50", "4, 4, 2, 0, 300", "5, 5, 3, 0, 120"});
        db_->insert("CHEQORD", "PKCHEQ, ORDPG, CONTA, CHEQN",
                    {"1, 2, '2222-2', '000001'", "2, 2, '1111-1', '000002'", "3, 4, '3333-3', '000003'",
                     "4, 5, '4444-4', '000004'"});
        db_->writeHome();
        db_->detach();
    }

    void listing_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QStringList>("linhas");
        const int paid = int(kPayments.size()) - 1, committed = int(kCommitments.size()) - 1;
        QTest::newRow("02SD janeiro: 1º de janeiro fora, subempenho, sem cheque, menor conta")
            << "EMENDA29/02" << QStringList{"--month", "1"}
            << QStringList{kOrder2, kOrder3, kOrder4, total("550,00", paid)};
        QTest::newRow("02SD entidade 1") << "EMENDA29/02" << QStringList{"--month", "1", "--entity", "1"}
                                         << QStringList{kOrder2, kOrder3, total("250,00", paid)};
        QTest::newRow("02SD entidade 2, grupo sem efeito")
            << "EMENDA29/02" << QStringList{"--month", "1", "--entity", "2", "--group", "001"}
            << QStringList{kOrder4, total("300,00", paid)};
        QTest::newRow("03SD: todo resto a pagar pago") << "EMENDA29/03" << QStringList{"--month", "1"}
                                                       << QStringList{kOrder5, total("120,00", paid)};
        QTest::newRow("04SD: original listado com RD existente; nem RD nem dependente nem RP")
            << "EMENDA29/04" << QStringList{"--month", "1"} << QStringList{kCommitment20, total("500,00", committed)};
        QTest::newRow("04SD ignora a entidade") << "EMENDA29/04" << QStringList{"--month", "1", "--entity", "1"}
                                                << QStringList{kCommitment20, total("500,00", committed)};
    }

    void listing()
    {
        QFETCH(QString, report);
        QFETCH(QStringList, opcoes);
        QFETCH(QStringList, linhas);
        const QList<double>& columns = report.endsWith("04") ? kCommitments : kPayments;
        QCOMPARE(this->listing(report, opcoes, columns), linhas);
    }

    // A month without payments: headings, "TOTAL GERAL" 0,00, the place line and the signatures.
    void emptyMonth()
    {
        const QString dump = cliDump(db_->home(), {"render", "EMENDA29/02", "--today", "2004-03-02", "--month", "2"});
        VERIFY_DUMP("emenda29_02_fevereiro", dump);
    }

    // No SQL window after printing, yet the command line lists the run's statements with their
    // parameters: the dates and the entity as an integer.
    void statementsListed()
    {
        QString out;
        QVERIFY(velmarCliSucceeds(db_->home(), {"sql", "EMENDA29/02", "--month", "1", "--entity", "1"}, &out));
        for (const char* s : {"VIEWVAPAG_ORDPG(?, ?)", "DESDIS.EMPRESA = ?", "'02.01.2004'", "'31.01.2004'"})
            QVERIFY2(out.contains(QString::fromUtf8(s)), s);
        QVERIFY(velmarCliSucceeds(db_->home(), {"sql", "EMENDA29/04", "--month", "1", "--entity", "1"}, &out));
        QVERIFY(out.contains("DESPES.DATAE >= ?"));
        QVERIFY(!out.contains("EMPRESA = ?"));
    }
};

QTEST_MAIN(TestEmenda29)
#include "tst_emenda29.moc"
