// The FUNDEB financial movement (SPX_RO_IN22_TC11C) on a hand-made exercise: bank accounts
// of each kind, revenue, transfers across and inside the FUNDEB boundary, and payments that
// every line splits; the expected lines are worked out by hand below.

#include <QtTest>

#include "ProcedureTestSupport.h"

using namespace velmar;

namespace {

// Accounts: F1 (FA) and F2 (FU) are FUNDEB; P1 has no type, P2 another type; X9 is missing.
// Revenue (budgetary unless said): 1724.01 3000 on F1 and 400 on F2; 1724.02 250 on F1;
// 1325.01.02 12,34 on F1; left out: 1724.01 999 of an extra-budgetary allocation, 1724.01
// 777 on P1, 1112.02 55 on F1.
// Transfers, seen on their FUNDEB side: P1 -> F1 600 (+600), F1 -> F2 100 (inside, none),
// P1 -> P2 50 (outside, none), F2 -> P2 80 (-80), X9 -> F2 40 with no debit (+40): 560.
// Payments (allocation: type, budgetary, balance, subfunction, incidence -> amount, account):
//   10 FM N 331901 361 I  -> 1000 F1        11 FO N 339039 365 -  -> 200 F2
//   12 FO N 339039 362 O  -> 300 F1         13 FM N 339039 366 I  -> 40 F1
//   14 FO N 339039 367 X  -> 25 F2          15 FO N 339039 -   I  -> 15 F1
//   16 FO N 339039 122 I  -> 7 F1           19 FO N -      122 -  -> 3 F1
//   17 FM S 321101 361 -  (restos) -> 500 F1, 60 F2
//   left out: 18 SD -> 999 F1; 10 -> 333 from P1.
const char* const kExercise = R"(
INSERT INTO DESCON (CONTA, TIPO, SALDOINICIAL, SALDO) VALUES ('F1', 'FA', 1000, 500);
INSERT INTO DESCON (CONTA, TIPO, SALDOINICIAL, SALDO) VALUES ('F2', 'FU', 200, 300);
INSERT INTO DESCON (CONTA, TIPO, SALDOINICIAL, SALDO) VALUES ('P1', NULL, 5000, 4000);
INSERT INTO DESCON (CONTA, TIPO, SALDOINICIAL, SALDO) VALUES ('P2', 'MV', 70, 70);
INSERT INTO RECDIS (FICHA, CODRE, EXTRA) VALUES (1, '1724.01.00', 'N');
INSERT INTO RECDIS (FICHA, CODRE, EXTRA) VALUES (2, '1724.02.00', 'N');
INSERT INTO RECDIS (FICHA, CODRE, EXTRA) VALUES (3, '1325.01.02', 'N');
INSERT INTO RECDIS (FICHA, CODRE, EXTRA) VALUES (4, '1724.01.00', 'S');
INSERT INTO RECDIS (FICHA, CODRE, EXTRA) VALUES (5, '1112.02.00', 'N');
INSERT INTO RECEIT (PKREC, FICHA, VAREC, CONTA) VALUES (1, 1, 3000, 'F1');
INSERT INTO RECEIT (PKREC, FICHA, VAREC, CONTA) VALUES (2, 1, 400, 'F2');
INSERT INTO RECEIT (PKREC, FICHA, VAREC, CONTA) VALUES (3, 2, 250, 'F1');
INSERT INTO RECEIT (PKREC, FICHA, VAREC, CONTA) VALUES (4, 3, 12.34, 'F1');
INSERT INTO RECEIT (PKREC, FICHA, VAREC, CONTA) VALUES (5, 4, 999, 'F1');
INSERT INTO RECEIT (PKREC, FICHA, VAREC, CONTA) VALUES (6, 1, 777, 'P1');
INSERT INTO RECEIT (PKREC, FICHA, VAREC, CONTA) VALUES (7, 5, 55, 'F1');
INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADESTINO, VALOR) VALUES (1, 'P1', 'F1', 600);
INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADESTINO, VALOR) VALUES (2, 'F1', 'F2', 100);
INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADESTINO, VALOR) VALUES (3, 'P1', 'P2', 50);
INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADESTINO, VALOR) VALUES (4, 'F2', 'P2', 80);
INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADESTINO, VALOR) VALUES (5, 'X9', 'F2', 40);
INSERT INTO ORDCAI (PKCAI, CONTA, NTRANSF, DEBIT, CREDI) VALUES (1, 'P1', 1, 600, 0);
INSERT INTO ORDCAI (PKCAI, CONTA, NTRANSF, DEBIT, CREDI) VALUES (2, 'F1', 1, 0, 600);
INSERT INTO ORDCAI (PKCAI, CONTA, NTRANSF, DEBIT, CREDI) VALUES (3, 'F1', 2, 100, 0);
INSERT INTO ORDCAI (PKCAI, CONTA, NTRANSF, DEBIT, CREDI) VALUES (4, 'F2', 2, 0, 100);
INSERT INTO ORDCAI (PKCAI, CONTA, NTRANSF, DEBIT, CREDI) VALUES (5, 'P1', 3, 50, 0);
INSERT INTO ORDCAI (PKCAI, CONTA, NTRANSF, DEBIT, CREDI) VALUES (6, 'P2', 3, 0, 50);
INSERT INTO ORDCAI (PKCAI, CONTA, NTRANSF, DEBIT, CREDI) VALUES (7, 'F2', 4, 80, 0);
INSERT INTO ORDCAI (PKCAI, CONTA, NTRANSF, DEBIT, CREDI) VALUES (8, 'P2', 4, 0, 80);
INSERT INTO ORDCAI (PKCAI, CONTA, NTRANSF, DEBIT, CREDI) VALUES (9, 'F2', 5, NULL, 40);
INSERT INTO DESDIS (FICHA, TIPO, EXTRA, BALCO, SUBFUNCAO, INCI) VALUES (10, 'FM', 'N', '331901', '361', 'I');
INSERT INTO DESDIS (FICHA, TIPO, EXTRA, BALCO, SUBFUNCAO, INCI) VALUES (11, 'FO', 'N', '339039', '365', NULL);
INSERT INTO DESDIS (FICHA, TIPO, EXTRA, BALCO, SUBFUNCAO, INCI) VALUES (12, 'FO', 'N', '339039', '362', 'O');
INSERT INTO DESDIS (FICHA, TIPO, EXTRA, BALCO, SUBFUNCAO, INCI) VALUES (13, 'FM', 'N', '339039', '366', 'I');
INSERT INTO DESDIS (FICHA, TIPO, EXTRA, BALCO, SUBFUNCAO, INCI) VALUES (14, 'FO', 'N', '339039', '367', 'X');
INSERT INTO DESDIS (FICHA, TIPO, EXTRA, BALCO, SUBFUNCAO, INCI) VALUES (15, 'FO', 'N', '339039', NULL, 'I');
INSERT INTO DESDIS (FICHA, TIPO, EXTRA, BALCO, SUBFUNCAO, INCI) VALUES (16, 'FO', 'N', '339039', '122', 'I');
INSERT INTO DESDIS (FICHA, TIPO, EXTRA, BALCO, SUBFUNCAO, INCI) VALUES (17, 'FM', 'S', '321101', '361', NULL);
INSERT INTO DESDIS (FICHA, TIPO, EXTRA, BALCO, SUBFUNCAO, INCI) VALUES (18, 'SD', 'N', '339039', '301', 'I');
INSERT INTO DESDIS (FICHA, TIPO, EXTRA, BALCO, SUBFUNCAO, INCI) VALUES (19, 'FO', 'N', NULL, '122', NULL);
INSERT INTO DESPES (PKEMP, FICHA, TIPO, TPEM) VALUES (100, 10, 'FM', 'OR');
INSERT INTO DESPES (PKEMP, FICHA, TIPO, TPEM) VALUES (110, 11, 'FO', 'OR');
INSERT INTO DESPES (PKEMP, FICHA, TIPO, TPEM) VALUES (120, 12, 'FO', 'OR');
INSERT INTO DESPES (PKEMP, FICHA, TIPO, TPEM) VALUES (130, 13, 'FM', 'OR');
INSERT INTO DESPES (PKEMP, FICHA, TIPO, TPEM) VALUES (140, 14, 'FO', 'OR');
INSERT INTO DESPES (PKEMP, FICHA, TIPO, TPEM) VALUES (150, 15, 'FO', 'OR');
INSERT INTO DESPES (PKEMP, FICHA, TIPO, TPEM) VALUES (160, 16, 'FO', 'OR');
INSERT INTO DESPES (PKEMP, FICHA, TIPO, TPEM) VALUES (170, 17, 'FM', 'OR');
INSERT INTO DESPES (PKEMP, FICHA, TIPO, TPEM) VALUES (180, 18, 'SD', 'OR');
INSERT INTO DESPES (PKEMP, FICHA, TIPO, TPEM) VALUES (190, 19, 'FO', 'OR');
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, VALOR) VALUES (1, 100, 'F1', 1000);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, VALOR) VALUES (2, 110, 'F2', 200);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, VALOR) VALUES (3, 120, 'F1', 300);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, VALOR) VALUES (4, 130, 'F1', 40);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, VALOR) VALUES (5, 140, 'F2', 25);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, VALOR) VALUES (6, 150, 'F1', 15);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, VALOR) VALUES (7, 160, 'F1', 7);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, VALOR) VALUES (8, 170, 'F1', 500);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, VALOR) VALUES (9, 170, 'F2', 60);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, VALOR) VALUES (10, 180, 'F1', 999);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, VALOR) VALUES (11, 100, 'P1', 333);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, VALOR) VALUES (12, 190, 'F1', 3);
)";

// Every expected line has the form "sequence|description|value" and follows these three columns.
const QStringList kColumns{"OUT_SEQUENCIA", "OUT_DESCRICAO", "OUT_VALOR"};

// These are the nineteen texts of section 1, in sequence order. The data rows expect OUT_SEQUENCIA
// to run from 1 to 19 over them.
const QStringList kSection1Texts{"3. SALDO DO EXERCÍCIO ANTERIOR",
                                 "4. RECEBIMENTO DO FUNDEB",
                                 "4.1. ARRECADAÇÃO ORDINÁRIA",
                                 "4.2. RENDIMENTOS DE APLICAÇÃO FINANCEIRA",
                                 "4.3. COMPLEMENTAÇÃO DO FUNDEB",
                                 "5. TRANSFERÊNCIAS DO RECURSO PRÓPRIO PARA CONTAS DO FUNDEB",
                                 "6. TOTAL (3 + 4 + 5)",
                                 "7. PAGAMENTO EFETUADOS",
                                 "7.1. RESTOS A PAGAR COM RECURSOS VINCULADOS",
                                 "7.2. RESTOS A PAGAR SEM A VINCULAÇÃO DE RECURSOS",
                                 "7.3. ENSINO INFANTIL",
                                 "7.4. ENSINO FUNDAMENTAL",
                                 "7.5. ENSINO MÉDIO",
                                 "7.6. EDUCAÇÃO ESPECIAL",
                                 "7.7. EDUCAÇÃO DE JOVENS E ADULTOS",
                                 "7.8. OUTROS",
                                 "8. SUB-TOTAL - SALDO FINANCEIRO A EXISTIR (6 - 7)",
                                 "9. SALDO FINANCEIRO EXISTENTE NAS CONTAS DO FUNDEB",
                                 "10. DIFERENÇA (8 - 9)"};

// These are the three texts of section 2, numbered 1 to 3 by lines(), not 11 to 13.
const QStringList kSection2Texts{"11. REMUNERAÇÃO DOS PROFISSIONAIS DO MAGISTÉRIO - (MÍNIMO DE 60% DO ITEM 4)",
                                 "12. DESPESAS DIVERSAS COM RECURSOS DO FUNDEB - (MÁXIMO DE 40% DO ITEM 4)",
                                 "13. TOTAL (11 + 12)"};

// Pairs each text with the value at the same index, so values needs at least as many entries as
// texts. The two-string arg fills %2 and %3 in a single pass, so a % inside a text such as "60%"
// is never read as a placeholder.
QStringList lines(const QStringList& texts, const QStringList& values)
{
    QStringList result;
    for (int i = 0; i < texts.size(); ++i)
        result << QStringLiteral("%1|%2|%3").arg(i + 1).arg(texts[i], values[i]);
    return result;
}

// The rows are ordered by OUT_SEQUENCIA so that the comparison does not depend on the order the
// procedure emits them. The section number is bound as a 64-bit integer.
QStringList section(db::Database& database, int number)
{
    return test::rows(database, "SELECT * FROM SPX_RO_IN22_TC11C(?) ORDER BY OUT_SEQUENCIA", kColumns,
                      {db::Value(std::int64_t(number))});
}

}  // namespace

// Checks each section of the FUNDEB movement against two databases. One holds the movement from
// kExercise, and the other has no FUNDEB account at all. The withMovement column of each data row
// picks which of the two is queried.
class TestTc11C : public QObject {
    Q_OBJECT

private slots:
    // exerciseWith builds a separate database for each script, so the empty database never sees
    // the rows of kExercise.
    void initTestCase()
    {
        exercise_ = test::exerciseWith(kExercise);
        empty_ = test::exerciseWith({});
    }

    void sections_data()
    {
        QTest::addColumn<bool>("withMovement");
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("expected");

        // 6 = 1200 + 3662,34 + 560; 8 = 6 - 2150; 10 = 8 - 800. Lines 7.1 to 7.8 add up to 7.
        QTest::newRow("section 1") << true << 1
            << lines(kSection1Texts, {"1200.00", "3662.34", "3400.00", "12.34", "250.00", "560.00", "5422.34",
                                      "2150.00", "500.00", "60.00", "200.00", "1000.00", "300.00", "25.00",
                                      "40.00", "25.00", "3272.34", "800.00", "2472.34"});
        // Incidence I: 1000 + 40 + 15 + 7; any other, none included: 200 + 300 + 25 + 3.
        QTest::newRow("section 2") << true << 2
            << lines(kSection2Texts, {"1062.00", "528.00", "1590.00"});
        QTest::newRow("section 3") << true << 3
            << lines({"14. DESPESAS COM EDUCAÇÃO DE JOVENS E ADULTOS - (MÁXIMO DE 10% DO FUNDEB)"}, {"40.00"});
        // Section numbers outside 1 to 3 are expected to return no lines, not zero lines.
        QTest::newRow("section 0") << true << 0 << QStringList{};
        QTest::newRow("section 4") << true << 4 << QStringList{};
        // With no FUNDEB account, every one of the nineteen lines still appears, with 0.00. The 19
        // must match the size of kSection1Texts, because lines() indexes values by text.
        QTest::newRow("no FUNDEB account: nineteen zero lines") << false << 1
            << lines(kSection1Texts, QStringList(19, "0.00"));
        // Section 2 also keeps its three lines at zero with no FUNDEB account. Section 2 leaves
        // out the carried-over payment 170 even with movement: 1590 = 2150 - 560.
        QTest::newRow("no FUNDEB account: section 2") << false << 2
            << lines(kSection2Texts, {"0.00", "0.00", "0.00"});
    }

    void sections()
    {
        QFETCH(bool, withMovement);
        QFETCH(int, number);
        QFETCH(QStringList, expected);
        // Each row runs against one of the two databases built in initTestCase; neither database
        // is changed by any slot.
        QCOMPARE(section(withMovement ? exercise_->database : empty_->database, number), expected);
    }

    void nullSection()
    {
        // A NULL section is expected to behave like an unknown number and return no lines.
        QCOMPARE(test::rows(exercise_->database, "SELECT * FROM SPX_RO_IN22_TC11C(NULL)", kColumns), QStringList{});
    }

private:
    // These hold the database with the full movement, used by every row where withMovement is
    // true.
    std::unique_ptr<test::FreshDatabase> exercise_;
    // These hold a database built from an empty script; it has no accounts, so every value is
    // expected to be zero.
    std::unique_ptr<test::FreshDatabase> empty_;
};

// The test runs without a GUI, and the moc include serves the Q_OBJECT class declared in this
// file.
QTEST_GUILESS_MAIN(TestTc11C)
#include "tst_tc11c.moc"
