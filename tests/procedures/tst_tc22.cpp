// Realizable financial-asset accounts (SPX_RO_IN13_TC22) on a hand-made ledger; the expected
// rows are worked out by hand below.

#include <QtTest>

#include "ProcedureTestSupport.h"

using namespace velmar;

namespace {

// Accounts beginning with 313 are listed; 311101 never is. Entries (sequence, date, debit,
// credit, binding):
//   313101  10 01.01  0    100  001/01 "Ajuste de abertura" (entry number 2 of the day)
//           11 01.01  500  0    001/01 "Saldo anterior" (entry number 1 of the day: the reason)
//           12 10.03  250  0    001/02 "Inscrição de março"
//           13 20.06  0    150  001/01 "Baixa de junho"
//           -> opening 400, inscriptions 250, write-offs 150, current 500
//   313201  20 01.01  300  0    001/03 only on 1 January: opening 300 is also the current balance
//   313301  no entries: absent
//   313401  30 01.05  100 / 31 02.05 credit 100, 002/01: moved and back to zero, listed
//   313501  40 01.01 / 41 01.01 debit and credit 75: every sum zero, absent
const char* const kLedger = R"(
INSERT INTO CONPLA (BALCO, TITCO) VALUES ('311101', 'Caixa');
INSERT INTO CONPLA (BALCO, TITCO) VALUES ('313101', 'Responsáveis por Suprimento de Fundos');
INSERT INTO CONPLA (BALCO, TITCO) VALUES ('313201', 'Dívida Ativa Tributária');
INSERT INTO CONPLA (BALCO, TITCO) VALUES ('313301', 'Sem Movimento');
INSERT INTO CONPLA (BALCO, TITCO) VALUES ('313401', 'Depósitos Judiciais');
INSERT INTO CONPLA (BALCO, TITCO) VALUES ('313501', 'Créditos Zerados');
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, DEBIT, CREDI, DISCRI, SEQ, VINGRUPO, VINCODIGO) VALUES (1, '311101', '2024-01-01', 900, 0, 'Caixa', 1, '001', '01');
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, DEBIT, CREDI, DISCRI, SEQ, VINGRUPO, VINCODIGO) VALUES (10, '313101', '2024-01-01', 0, 100, 'Ajuste de abertura', 2, '001', '01');
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, DEBIT, CREDI, DISCRI, SEQ, VINGRUPO, VINCODIGO) VALUES (11, '313101', '2024-01-01', 500, 0, 'Saldo anterior', 1, '001', '01');
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, DEBIT, CREDI, DISCRI, SEQ, VINGRUPO, VINCODIGO) VALUES (12, '313101', '2024-03-10', 250, 0, 'Inscrição de março', 1, '001', '02');
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, DEBIT, CREDI, DISCRI, SEQ, VINGRUPO, VINCODIGO) VALUES (13, '313101', '2024-06-20', 0, 150, 'Baixa de junho', 1, '001', '01');
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, DEBIT, CREDI, DISCRI, SEQ, VINGRUPO, VINCODIGO) VALUES (20, '313201', '2024-01-01', 300, 0, 'Saldo da dívida ativa', 1, '001', '03');
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, DEBIT, CREDI, DISCRI, SEQ, VINGRUPO, VINCODIGO) VALUES (30, '313401', '2024-05-01', 100, 0, 'Depósito', 1, '002', '01');
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, DEBIT, CREDI, DISCRI, SEQ, VINGRUPO, VINCODIGO) VALUES (31, '313401', '2024-05-02', 0, 100, 'Levantamento', 1, '002', '01');
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, DEBIT, CREDI, DISCRI, SEQ, VINGRUPO, VINCODIGO) VALUES (40, '313501', '2024-01-01', 75, 0, 'Lançamento', 1, '002', '01');
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, DEBIT, CREDI, DISCRI, SEQ, VINGRUPO, VINCODIGO) VALUES (41, '313501', '2024-01-01', 0, 75, 'Estorno', 2, '002', '01');
)";

// The cells of these ten columns, joined by '|' in this order, make each expected row below.
const QStringList kColumns{"OUT_BALCO", "OUT_TITCO", "OUT_TITULO", "OUT_MOTIVO", "OUT_DATA_INSCRICAO",
                           "OUT_DATA_BAIXA", "OUT_SALDO_ANTERIOR", "OUT_INSCRICAO", "OUT_BAIXA", "OUT_SALDO_ATUAL"};

// Opening 400 is the 1 January debit 500 less the credit 100. The March debit 250 is the
// inscription and the June credit 150 the write-off, so the current balance is 400 + 250 - 150 =
// 500. The reason comes from the day's entry number 1 (sequence 11), not the lower sequence 10.
// The dates are those of the first and the last entry.
const QString k313101 = "313101|Responsáveis por Suprimento de Fundos|313101 - Responsáveis por Suprimento de Fundos|"
                        "Saldo anterior|2024-01-01|2024-06-20|400.00|250.00|150.00|500.00";
// Every entry falls on 1 January, so all 300 is opening. Inscription and write-off stay 0, and
// both dates are 1 January.
const QString k313201 = "313201|Dívida Ativa Tributária|313201 - Dívida Ativa Tributária|Saldo da dívida ativa|"
                        "2024-01-01|2024-01-01|300.00|0.00|0.00|300.00";
// With nothing on 1 January the opening is 0. The 1 May debit is an inscription and the 2 May
// credit a write-off, giving 0 + 100 - 100 = 0. It is still listed because its movements are not
// zero, unlike 313501.
const QString k313401 = "313401|Depósitos Judiciais|313401 - Depósitos Judiciais|Depósito|2024-05-01|2024-05-02|"
                        "0.00|100.00|100.00|0.00";

}  // namespace

// Qt Test calls initTestCase once and then accounts for each data row, so every row queries the
// same ledger through fresh_.
class TestTc22 : public QObject {
    Q_OBJECT

private slots:
    // The database is created first, the procedures are installed on it, and only then is the
    // ledger script run.
    void initTestCase()
    {
        fresh_ = std::make_unique<test::FreshDatabase>();
        test::installProcedures(fresh_->database);
        test::runScript(fresh_->database, kLedger);
    }

    // Each row gives a binding group and code, sent as text or NULL through textOrNull, and the
    // expected rows in account order.
    void accounts_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("expected");

        // Empty strings filter nothing: only 311101 (not 313), 313301 (no entries) and 313501 (all
        // zero) are missing.
        QTest::newRow("every binding") << "" << "" << QStringList{k313101, k313201, k313401};
        // A null QString takes the same path as an empty one and must give the same three
        // accounts.
        QTest::newRow("NULL binding is no filter") << QString() << QString() << QStringList{k313101, k313201, k313401};
        // Without the March inscription; the reason is still the first entry of 1 January.
        QTest::newRow("group 001 code 01") << "001" << "01"
            << QStringList{"313101|Responsáveis por Suprimento de Fundos|313101 - Responsáveis por Suprimento de Fundos|"
                           "Saldo anterior|2024-01-01|2024-06-20|400.00|0.00|150.00|250.00"};
        // Only entry 12 remains: with no 1 January entry the opening is 0, the reason is its own
        // text, and both dates are 10 March.
        QTest::newRow("code 02 alone: the dates of its own entries") << "" << "02"
            << QStringList{"313101|Responsáveis por Suprimento de Fundos|313101 - Responsáveis por Suprimento de Fundos|"
                           "Inscrição de março|2024-03-10|2024-03-10|0.00|250.00|0.00|250.00"};
        // Group 002 holds 313401 and 313501; the latter nets to zero on every sum and stays out.
        QTest::newRow("group 002") << "002" << "" << QStringList{k313401};
        // No entry has group 009, so no account is listed.
        QTest::newRow("binding of nothing") << "009" << "" << QStringList{};
    }

    // Entity -1 selects the plain procedure, as in the other procedure tests.
    void accounts()
    {
        QFETCH(QString, group);
        QFETCH(QString, code);
        QFETCH(QStringList, expected);
        QCOMPARE(test::procedureRows(fresh_->database, "SPX_RO_IN13_TC22", -1,
                                     {test::textOrNull(group), test::textOrNull(code)}, kColumns),
                 expected);
    }

private:
    // Owns the test database for the whole run; it is created in initTestCase.
    std::unique_ptr<test::FreshDatabase> fresh_;
};

// Runs the tests without a GUI application; the moc include supplies the slot metadata for
// Q_OBJECT.
QTEST_GUILESS_MAIN(TestTc22)
#include "tst_tc22.moc"
