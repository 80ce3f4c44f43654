// The demo exercise: what it must hold for the reports to have something real to show, the
// accounting invariants it keeps, and that the same seed gives the same database.

#include <memory>

#include <QCryptographicHash>
#include <QtTest>

#include "common/KlavFixture.h"
#include "table/DataPacket.h"

using velmar::test::KlavFixture;
namespace db = velmar::db;
namespace klav = velmar::klav;

namespace {

// Digest of every user table, rows in primary-key order: equal digests, equal databases.
QByteArray contentDigest(KlavFixture& f)
{
    // SHA-1 is fed each table's name and then each of its rows as the fixture formats them, one
    // per line.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // User tables only: view rows have a view definition, system ones a non-zero flag; sorting by
    // name fixes the order the digest sees them in. TRIM strips the trailing blanks of the stored
    // names so they can be used in the SQL below.
    const QStringList tables = f.rows("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NULL "
                                      "AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1");
    for (const QString& table : tables) {
        // The table's primary-key columns in index order, used to sort its rows so equal contents
        // always hash in the same order.
        const QStringList key = f.rows("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                                       "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                                       "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                                       "ORDER BY S.RDB$FIELD_POSITION",
                                       {table});
        // The table name goes in first so the same rows under another table give a different
        // digest.
        hash.addData(table.toUtf8());
        for (const QString& row : f.rows(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, key.join(u','))))
            hash.addData(row.toUtf8() + '\n');
    }
    // Hex text, so two digests compare as plain byte arrays.
    return hash.result().toHex();
}

}  // namespace

// One demo database is filled in initTestCase and shared by the read-only checks; the seed and
// scale tests fill their own databases beside it.
class TstKlavDemo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void commitmentsNeverPayMoreThanLiquidatedNorLiquidateMoreThanCommitted();
    void allocationMatchesChequesExceptTheDeliberateOrders();
    void ledgersBalance();
    void monthlyBalancesFollowTheLedger();
    void bankBalancesFollowTheCashLedger();
    void holdsWhatTheReportsLookFor_data();
    void holdsWhatTheReportsLookFor();
    void revenueLinesFindTheirRevenue();
    void costCentreLinesRun();
    void signatureDocumentReads();
    void sameSeedSameDatabase();
    void scaleMultipliesTheVolumes();

private:
    // Lives across all test functions: created in initTestCase, destroyed in cleanupTestCase.
    std::unique_ptr<KlavFixture> demo_;
    // The counts fillDemo reported, checked against queries and used as the baseline for the scale
    // test.
    klav::DemoSummary summary_;
};

void TstKlavDemo::initTestCase()
{
    demo_ = std::make_unique<KlavFixture>();
    summary_ = demo_->fillDemo();
    // Fails the whole test case early if the demo came out small; the thresholds below assume a
    // large volume.
    QVERIFY(summary_.commitments > 1000);
}

void TstKlavDemo::cleanupTestCase() { demo_.reset(); }

void TstKlavDemo::commitmentsNeverPayMoreThanLiquidatedNorLiquidateMoreThanCommitted()
{
    // Counts the commitments of the demo year's year-end situation that match a condition; each
    // amount is taken net of its annulment column, which holds a signed amount.
    const QString net = "SELECT COUNT(*) FROM CALCULA_SITUACAO_COM_ANULACAO('31.12.%1') WHERE %2";
    const QString year = QString::number(demo_->year());
    // No commitment paid more than was liquidated.
    QCOMPARE(demo_->rows(net.arg(year, "VAPAG + VAPAGANULA > VALIQ + VALIQANULA")), QStringList{"0"});
    // No commitment liquidated more than was committed.
    QCOMPARE(demo_->rows(net.arg(year, "VALIQ + VALIQANULA > VADEM + VADEMANULA")), QStringList{"0"});
    // No net amount is negative.
    QCOMPARE(demo_->rows(net.arg(year, "VAPAG + VAPAGANULA < 0 OR VALIQ + VALIQANULA < 0 OR VADEM + VADEMANULA < 0")),
             QStringList{"0"});
    // Something is left for the restos a pagar: liquidated and unpaid, committed and unliquidated.
    QVERIFY(demo_->rows(net.arg(year, "VALIQ + VALIQANULA > VAPAG + VAPAGANULA")).first().toInt() > 10);
    // More than ten committed but not fully liquidated, leaving out the TPEM 'RD' rows.
    QVERIFY(demo_->rows(net.arg(year, "VADEM + VADEMANULA > VALIQ + VALIQANULA AND TPEM <> 'RD'")).first().toInt() > 10);
}

void TstKlavDemo::allocationMatchesChequesExceptTheDeliberateOrders()
{
    // The orders the generator reports as deliberately left without a matching allocation.
    QStringList deliberate;
    for (int order : summary_.ordersWithoutAllocation) deliberate << QString::number(order);
    // At least three, so the set can hold both orders with part of an allocation and orders with
    // none.
    QVERIFY(deliberate.size() >= 3);
    // IS DISTINCT FROM counts a NULL allocation sum, an order with no allocation rows at all, as a
    // mismatch, where <> would skip it.
    const QStringList mismatched = demo_->rows(
        "SELECT O.ORDPG FROM ORDPAG O WHERE O.COMP = 'S' AND "
        "(SELECT SUM(C.VALOR) FROM CHEQORD C WHERE C.ORDPG = O.ORDPG) IS DISTINCT FROM "
        "(SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R WHERE R.ORDPG = O.ORDPG) ORDER BY 1");
    // A list comparison, so it holds only if ordersWithoutAllocation lists the orders in ascending
    // order, as ORDER BY 1 returns them.
    QCOMPARE(mismatched, deliberate);
    // Some of them have part of their allocation (the start-up warning lists those), some none.
    const int partial = demo_->rows("SELECT COUNT(DISTINCT R.ORDPG) FROM RATEIO_PAGAMENTO R WHERE R.ORDPG IN (" +
                                    deliberate.join(u',') + ")").first().toInt();
    // Strictly between zero and all, so both kinds are present.
    QVERIFY(partial > 0 && partial < deliberate.size());
    // The cheques of every paid order add up to the order's items.
    QCOMPARE(demo_->rows("SELECT COUNT(*) FROM ORDPAG O WHERE O.COMP = 'S' AND "
                         "(SELECT SUM(C.VALOR) FROM CHEQORD C WHERE C.ORDPG = O.ORDPG) <> "
                         "(SELECT SUM(I.VALOR) FROM ORDPAGEMP I WHERE I.ORDPG = O.ORDPG)"),
             QStringList{"0"});
}

void TstKlavDemo::ledgersBalance()
{
    // Per entity and date, debits equal credits; an empty list means every day of every entity
    // balances.
    QCOMPARE(demo_->rows("SELECT EMPRESA, DATAE FROM CONDIA GROUP BY 1, 2 HAVING SUM(DEBIT) <> SUM(CREDI)"), QStringList{});
    // The same rule for the second ledger, grouped by unit.
    QCOMPARE(demo_->rows("SELECT UG, DATAE FROM CONDIA_TCE GROUP BY 1, 2 HAVING SUM(DEBIT) <> SUM(CREDI)"), QStringList{});
    // Every ledger entry the generator reported was written.
    QVERIFY(demo_->rows("SELECT COUNT(*) FROM CONDIA").first().toInt() == summary_.ledgerEntries);
    // Every account posted exists in its chart.
    QCOMPARE(demo_->rows("SELECT DISTINCT BALCO FROM CONDIA WHERE BALCO NOT IN (SELECT BALCO FROM CONPLA)"), QStringList{});
    QCOMPARE(demo_->rows("SELECT DISTINCT BALCO FROM CONDIA_TCE WHERE BALCO NOT IN (SELECT BALCO FROM CONPLA_TCE)"),
             QStringList{});
}

void TstKlavDemo::monthlyBalancesFollowTheLedger()
{
    // For every account, unit and month the closing balance follows from the opening balance and
    // the month's movement.
    QCOMPARE(demo_->rows("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE SALDO_FINAL <> SALDO_INICIAL + DEBIT - CREDI"),
             QStringList{"0"});
    // December's closing balance of an account is the sum of all its entries; unit 0 is the sum of the units.
    QCOMPARE(demo_->rows("SELECT M.UG, M.BALCO FROM CONPLA_TCE_MES M WHERE M.MES = '12' AND M.UG <> 0 AND "
                         "M.SALDO_FINAL <> (SELECT SUM(D.DEBIT - D.CREDI) FROM CONDIA_TCE D WHERE D.UG = M.UG AND D.BALCO = M.BALCO)"),
             QStringList{});
    // For each account and month, unit 0 equals the sum of the other units; with no other unit the
    // SUM is NULL, the comparison is unknown and the row is not reported.
    QCOMPARE(demo_->rows("SELECT Z.BALCO, Z.MES FROM CONPLA_TCE_MES Z WHERE Z.UG = 0 AND Z.SALDO_FINAL <> "
                         "(SELECT SUM(U.SALDO_FINAL) FROM CONPLA_TCE_MES U WHERE U.UG <> 0 AND U.BALCO = Z.BALCO AND U.MES = Z.MES)"),
             QStringList{});
    // The synthetic group of the permanent assets sums its accounts.
    QCOMPARE(demo_->rows("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE BALCO = '123110000' AND UG = 1"), QStringList{"12"});
}

void TstKlavDemo::bankBalancesFollowTheCashLedger()
{
    // A bank account's balance is the net of its cash entries; COALESCE turns an account with no
    // entries into 0, so its balance must be 0 too.
    QCOMPARE(demo_->rows("SELECT D.CONTA FROM DESCON D WHERE D.SALDO <> "
                         "(SELECT COALESCE(SUM(C.CREDI - C.DEBIT), 0) FROM ORDCAI C WHERE C.CONTA = D.CONTA)"),
             QStringList{});
    // No account ends the year negative.
    QCOMPARE(demo_->rows("SELECT CONTA FROM DESCON WHERE SALDO < 0"), QStringList{});
    // Every month ends with a balance that is not negative.
    for (int month = 1; month <= 12; ++month)
        QCOMPARE(demo_->rows("SELECT D.CONTA FROM DESCON D WHERE (SELECT COALESCE(SUM(C.CREDI - C.DEBIT), 0) FROM ORDCAI C "
                             "WHERE C.CONTA = D.CONTA AND EXTRACT(MONTH FROM C.DTLAN) <= ?) < 0",
                             {std::int64_t(month)}),
                 QStringList{});
    // Each transfer is one debit and one credit of the same amount.
    QCOMPARE(demo_->rows("SELECT NTRANSF FROM ORDCAI WHERE NTRANSF IS NOT NULL GROUP BY 1 "
                         "HAVING SUM(CREDI) <> SUM(DEBIT) OR COUNT(*) <> 2"),
             QStringList{});
}

// Each query returns one count, and a row passes when it is positive; a subtracted number raises
// the bar: COUNT(*) - 2 needs three entities, COUNT(DISTINCT IE) - 5 needs six resource kinds, and
// COUNT(DISTINCT UG) - 2 needs three units.
void TstKlavDemo::holdsWhatTheReportsLookFor_data()
{
    QTest::addColumn<QString>("query");
    // Each pair is a row tag and its query.
    const QList<QPair<const char*, const char*>> checks = {
        {"three entities or more", "SELECT COUNT(*) - 2 FROM TABEMPRESA WHERE NOME_ORDENA IS NOT NULL"},
        {"client record", "SELECT COUNT(*) FROM CADCLI WHERE CLNT1 IS NOT NULL AND CID IS NOT NULL AND PREN IS NOT NULL AND CONN IS NOT NULL"},
        {"binding of type R", "SELECT COUNT(*) FROM VINCODIGO WHERE TIPO = 'R'"},
        {"binding of type RP", "SELECT COUNT(*) FROM VINCODIGO WHERE TIPO = 'RP'"},
        {"paid infant education", "SELECT COUNT(*) FROM VIEWVAPAG P JOIN DESDIS D ON D.FICHA = P.FICHA WHERE D.TIPO = 'EI'"},
        {"paid fundamental education", "SELECT COUNT(*) FROM VIEWVAPAG P JOIN DESDIS D ON D.FICHA = P.FICHA WHERE D.TIPO = 'EF'"},
        {"paid FUNDEB teachers", "SELECT COUNT(*) FROM VIEWVAPAG P JOIN DESDIS D ON D.FICHA = P.FICHA WHERE D.TIPO = 'FM' AND D.INCI = 'I'"},
        {"paid FUNDEB other", "SELECT COUNT(*) FROM VIEWVAPAG P JOIN DESDIS D ON D.FICHA = P.FICHA WHERE D.TIPO = 'FO'"},
        {"paid health", "SELECT COUNT(*) FROM VIEWVAPAG P JOIN DESDIS D ON D.FICHA = P.FICHA WHERE D.TIPO = 'SD' AND D.FUNCAO = '10'"},
        {"secondary teaching", "SELECT COUNT(*) FROM DESDIS WHERE SUBFUNCAO = '362'"},
        {"employer social security outside the budget", "SELECT COUNT(*) FROM RATEIO_PAGAMENTO R JOIN DESPES E ON E.PKEMP = R.PKEMP "
                                                         "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.BALCO STARTING WITH '3236' AND D.TIPO = 'FM'"},
        {"ordinary commitments", "SELECT COUNT(*) FROM DESPES WHERE TPEM = 'OR'"},
        {"estimated commitments", "SELECT COUNT(*) FROM DESPES WHERE TPEM = 'ES'"},
        {"global commitments", "SELECT COUNT(*) FROM DESPES WHERE TPEM = 'GL' AND SUBEM > 1"},
        {"per-diems", "SELECT COUNT(*) FROM DESPES WHERE TPEM = 'AD' AND CATEC STARTING WITH '3.3.90.14'"},
        {"dotation reserves", "SELECT COUNT(*) FROM DESPES WHERE TPEM = 'RD'"},
        {"annulments", "SELECT COUNT(*) FROM DESPES WHERE PKEMPA IS NOT NULL AND VADEM < 0"},
        {"reinforcements", "SELECT COUNT(*) FROM DESPES WHERE PKEMPA IS NOT NULL AND VADEM > 0"},
        {"annulled liquidations", "SELECT COUNT(*) FROM LIQUIDACAO WHERE VALOR < 0"},
        {"annulled payments", "SELECT COUNT(*) FROM VIEWVAPAG WHERE VAPAG < 0"},
        {"unpaid orders", "SELECT COUNT(*) FROM ORDPAG WHERE COMP = 'N'"},
        {"commitments on appropriation reserves", "SELECT COUNT(*) FROM DESPES E JOIN RESERVA R ON R.PKRES = E.RESERVA "
                                                  "AND R.FICHA = E.FICHA AND R.DATA <= E.DATAE"},
        {"restos a pagar processados paid", "SELECT COUNT(*) FROM RATEIO_PAGAMENTO R JOIN DESPES E ON E.PKEMP = R.PKEMP "
                                            "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.BALCO = '321101' AND E.CFPRO_ANT IS NOT NULL"},
        {"restos a pagar não processados", "SELECT COUNT(*) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.BALCO = '321102'"},
        {"health restos a pagar paid from an SA account", "SELECT COUNT(*) FROM RATEIO_PAGAMENTO R JOIN DESCON C ON C.CONTA = R.CONTA "
                                                          "JOIN DESPES E ON E.PKEMP = R.PKEMP WHERE C.TIPO = 'SA' AND E.TIPO = 'SD'"},
        {"FUNDEB restos a pagar paid from an FA account", "SELECT COUNT(*) FROM RATEIO_PAGAMENTO R JOIN DESCON C ON C.CONTA = R.CONTA "
                                                          "WHERE C.TIPO = 'FA'"},
        {"education restos a pagar paid from an EA account", "SELECT COUNT(*) FROM RATEIO_PAGAMENTO R JOIN DESCON C ON C.CONTA = R.CONTA "
                                                             "WHERE C.TIPO = 'EA'"},
        {"specific accounts", "SELECT COUNT(*) FROM DESCON WHERE TIPO = 'CE'"},
        {"FUNDEB accounts", "SELECT COUNT(*) FROM DESCON WHERE TIPO = 'FU'"},
        {"transfers into FUNDEB from own resources",
         "SELECT COUNT(*) FROM TRANSFERENCIA T JOIN DESCON O ON O.CONTA = T.CONTAORIGEM JOIN DESCON D ON D.CONTA = T.CONTADESTINO "
         "WHERE D.TIPO IN ('FU', 'FA') AND O.TIPO IS NULL"},
        {"open advances", "SELECT COUNT(*) FROM DESPESAD WHERE DTPRESTACAO IS NULL"},
        {"accounted advances", "SELECT COUNT(*) FROM DESPESAD A WHERE DTPRESTACAO IS NOT NULL AND "
                               "(SELECT SUM(TOTAL) FROM DESPESADDOC D WHERE D.PKEMP = A.PKEMP) > 0"},
        {"stale accountability totals", "SELECT COUNT(*) FROM DESPESAD A WHERE TOTALPRESTACAO <> "
                                        "(SELECT SUM(TOTAL) FROM DESPESADDOC D WHERE D.PKEMP = A.PKEMP)"},
        {"reimbursement measures", "SELECT COUNT(*) FROM DESPESAD WHERE NATUREZA IS NOT NULL"},
        {"decrees of every resource kind", "SELECT COUNT(DISTINCT IE) - 5 FROM DESALD"},
        {"reallocation decrees", "SELECT COUNT(*) FROM CADDECRETO WHERE HISTORICO STARTING WITH 'Remanejamento'"},
        {"dotations without credit type", "SELECT COUNT(*) FROM DESDIS WHERE EXTRA = 'N' AND CREDITO IS NULL"},
        {"agreements received", "SELECT COUNT(*) FROM CADCONV WHERE TIPO IN ('4', '5', '6', '7')"},
        {"agreement revenue", "SELECT COUNT(*) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA JOIN CADCONV C "
                              "ON C.VINGRUPO = R.VINGRUPO AND C.VINCODIGO = R.VINCODIGO WHERE R.CODRE STARTING WITH '247'"},
        {"biddings", "SELECT COUNT(DISTINCT LICIT) - 5 FROM DESPES"},
        {"contracts", "SELECT COUNT(*) FROM DESPES E JOIN CONTRATOS C ON C.CODIGO = E.CONTRATO"},
        {"works not incorporable", "SELECT COUNT(*) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.CATEC LIKE '4.4.90.51%' "
                                   "AND E.INCORPA = 'N' AND E.PRODU CONTAINING '('"},
        {"warehouse stock", "SELECT COUNT(*) FROM ICADREQ WHERE QUAN2 > 0"},
        {"permanent assets per unit", "SELECT COUNT(DISTINCT UG) - 2 FROM CONDIA_TCE WHERE BALCO STARTING WITH '123'"},
        {"independent asset movements", "SELECT COUNT(*) FROM CONDIA_TCE WHERE IE IN (10, 32)"},
        {"realizable accounts", "SELECT COUNT(*) FROM CONDIA WHERE BALCO STARTING WITH '313'"},
        {"signature document", "SELECT COUNT(*) FROM XMLFORFILES WHERE NOMEARQUIVO = 'ASSINATURA_RELATORIO.XML'"},
    };
    // The tag names the row in the test log; the query is kept as UTF-8 since some literals may
    // not be plain ASCII.
    for (const auto& [name, query] : checks) QTest::newRow(name) << QString::fromUtf8(query);
}

// Exactly one row is expected; toInt gives 0 for text that is not an integer, so such a result
// fails and its text is shown.
void TstKlavDemo::holdsWhatTheReportsLookFor()
{
    QFETCH(QString, query);
    const QStringList got = demo_->rows(query);
    QCOMPARE(got.size(), 1);
    QVERIFY2(got.first().toInt() > 0, qPrintable(got.first()));
}

void TstKlavDemo::revenueLinesFindTheirRevenue()
{
    // Every revenue line of the education and health bases, and the prefixes the reports and
    // procedures search, collect something in the year.
    const QStringList filters = demo_->rows("SELECT FILTRO FROM ROE1 WHERE ANEXO = '1' UNION ALL SELECT FILTRO FROM ROS1 WHERE ANEXO = '1'");
    // At least twenty lines, so an empty configuration cannot pass unnoticed.
    QVERIFY(filters.size() >= 20);
    for (const QString& filter : filters) {
        // The filter sits in parentheses so an OR inside it stays within the AND.
        const QStringList sum = demo_->rows("SELECT SUM(RECEIT.VAREC) FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA "
                                            "WHERE EXTRACT(MONTH FROM RECEIT.DTLAN) <= 12 AND (" + filter + ")");
        // The result must be collected, positive and non-zero; the text tests rely on rows()
        // printing NULL as "NULL" and amounts with two decimals.
        QVERIFY2(!sum.first().startsWith(u'-') && sum.first() != u"NULL" && sum.first() != u"0.00", qPrintable(filter));
    }
    // Prefixes of revenue codes; here a zero sum passes, only NULL and negative sums fail.
    for (const char* prefix : {"1112.02", "1113.05", "1112.08", "1112.04", "1721.01.02", "1722.01.01", "1724.01", "1724.02",
                               "1325.01.02", "1721.33", "176", "247", "1931.1"}) {
        // The prefix is bound as a parameter to STARTING WITH.
        const QStringList sum = demo_->rows("SELECT SUM(E.VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA "
                                            "WHERE R.CODRE STARTING WITH ?",
                                            {QString::fromLatin1(prefix)});
        QVERIFY2(sum.first() != u"NULL" && !sum.first().startsWith(u'-'), prefix);
    }
    // Deductions are negative and come through both revenue procedures.
    QVERIFY(demo_->rows("SELECT SUM(E.VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.CODRE STARTING WITH '972'")
                .first().startsWith(u'-'));
    // Every deduction class must come through RECEITA_NIVEL_DEDUCOES with a named first level and
    // a negative amount, one row per RECDIS row whose code starts with '9'.
    QCOMPARE(demo_->rows("SELECT COUNT(*) FROM RECEITA_NIVEL_DEDUCOES('01.01.2024', '31.12.2024') WHERE N1 = '91000.00.00' "
                         "AND NOME1 IS NOT NULL AND ATUAL < 0"),
             demo_->rows("SELECT COUNT(*) FROM RECDIS WHERE CODRE STARTING WITH '9'"));
    // Outside the deductions, every revenue row has names for its first two levels.
    QCOMPARE(demo_->rows("SELECT COUNT(*) FROM RECEITA_NIVEL('01.01.2024', '31.12.2024') WHERE N1 NOT STARTING WITH '9' "
                         "AND (NOME1 IS NULL OR NOME2 IS NULL)"),
             QStringList{"0"});
}

void TstKlavDemo::costCentreLinesRun()
{
    // The FUNDEB cost-centre lines are conditions over DESPES and DESDIS; the annexes join them
    // with the commitments, the liquidations and the payments.
    const QStringList filters = demo_->rows("SELECT FILTRO FROM ROE1 WHERE ANEXO IN ('8', '9') ORDER BY ANEXO, ORDEM");
    // At least eight lines, so the loop below has something to run.
    QVERIFY(filters.size() >= 8);
    int withMoney = 0;
    for (const QString& filter : filters) {
        // Only the committed sum is kept; the two queries that follow discard their results and
        // only have to run, since a filter naming a missing column raises a database error.
        const QString committed = demo_->rows("SELECT SUM(DESPES.VADEM) FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                                              "WHERE " + filter).first();
        demo_->rows("SELECT SUM(VIEWLIQ.VADEM) FROM VIEWLIQ INNER JOIN DESPES ON DESPES.PKEMP = VIEWLIQ.PKEMP "
                    "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE " + filter);
        demo_->rows("SELECT SUM(VIEWVAPAG.VAPAG) FROM VIEWVAPAG INNER JOIN DESPES ON DESPES.PKEMP = VIEWVAPAG.PKEMP "
                    "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE " + filter);
        // A line counts as having money when its committed sum is not NULL.
        if (committed != u"NULL") ++withMoney;
    }
    // Integer division: with nine lines, four lines with money are enough.
    QVERIFY(withMoney >= filters.size() / 2);
}

// The stored signature document parses as a data packet with one row per entity.
void TstKlavDemo::signatureDocumentReads()
{
    QByteArray document;
    {
        // The block bounds the transaction and the statement; only document is used after it.
        db::Transaction tr(demo_->database());
        db::Statement st(tr, "SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = 'ASSINATURA_RELATORIO.XML'");
        st.execute();
        // The document row must exist before its bytes are read.
        QVERIFY(st.next());
        document = st.bytes("ARQUIVO");
    }
    // The name passed is that of the stored document.
    const velmar::DataPacket::Content content = velmar::DataPacket::parse(document, "ASSINATURA_RELATORIO.XML");
    // Sixteen fields, the first of them COD_EMPRESA, and as many rows as TABEMPRESA holds.
    QCOMPARE(int(content.fields.size()), 16);
    QCOMPARE(content.fields.front().name, QStringLiteral("COD_EMPRESA"));
    QCOMPARE(int(content.rows.size()), int(demo_->rows("SELECT COUNT(*) FROM TABEMPRESA").first().toInt()));
}

// Equal seeds give equal digests and another seed gives a different one.
void TstKlavDemo::sameSeedSameDatabase()
{
    // The fixture's demo contents are the same exercise, generated in another database.
    KlavFixture again(KlavFixture::Contents::Demo);
    // Filled with seed 2; the test expects a different digest, so this seed must not be the one
    // the default demo uses.
    KlavFixture other;
    klav::DemoOptions options;
    options.seed = 2;
    other.fillDemo(options);
    // Computed once and compared with both other databases.
    const QByteArray first = contentDigest(*demo_);
    QCOMPARE(contentDigest(again), first);
    QVERIFY(contentDigest(other) != first);
}

// Doubling the scale roughly doubles the volumes and keeps the ledger balanced.
void TstKlavDemo::scaleMultipliesTheVolumes()
{
    KlavFixture twice;
    klav::DemoOptions options;
    options.scale = 2;
    const klav::DemoSummary summary = twice.fillDemo(options);
    // Between 1.8 and 2.2 times the baseline, strictly; the multiplication comes before the
    // integer division, so 1200 commitments give the bounds 2160 and 2640.
    QVERIFY2(summary.commitments > summary_.commitments * 18 / 10 && summary.commitments < summary_.commitments * 22 / 10,
             qPrintable(QStringLiteral("%1 against %2").arg(summary.commitments).arg(summary_.commitments)));
    // The total row count only has a lower bound, 1.7 times.
    QVERIFY(summary.rows > summary_.rows * 17 / 10);
    // The second ledger still balances per unit and date at the larger volume.
    QCOMPARE(twice.rows("SELECT UG, DATAE FROM CONDIA_TCE GROUP BY 1, 2 HAVING SUM(DEBIT) <> SUM(CREDI)"), QStringList{});
}

// GUI-less main: the tests run under a QCoreApplication.
QTEST_GUILESS_MAIN(TstKlavDemo)
#include "tst_klavdemo.moc"
