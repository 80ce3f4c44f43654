// Unpaid commitments carried over with their bank coverage, for education (SPX_RO_IN14_TC06),
// FUNDEB (SPX_RO_IN14_TC11) and health (SPX_RO_IN14_TC16), on hand-made commitments; the
// expected rows are worked out by hand below.

#include <QtTest>

#include "ProcedureTestSupport.h"

using namespace velmar;

namespace {

// Commitments of 2000, so that every exercise year tested sees them at 31 December; numbered
// 100 + PKEMP, creditor 10 unless said otherwise. Net amount carried = committed - paid.
//
// Allocations: 1 EF and 2 EI (budgetary, unit 02/002/001), 3 EF extra-budgetary 3236 (unit
// 02/002/002), 4 EF extra-budgetary 3211; 5 FM, 6 FO; health, all function 10 unless said:
// 7 SD, 8 AS with a binding not of own resources, 9 AS extra 3236, 10 SD extra 3236, 11 AS,
// 12 SD of function 12, 13 AS of function 12.
//
//   PKEMP binding alloc committed paid carried
//   1     001/01  1     1000      0    1000
//   7     001/01  1     50        80   -30
//   9     001/01  1     40 (RD)   0    excluded
//   10    001/01  1     70        70   fully paid: excluded
//   2     001/01  2     630       0    630
//   11    001/01  4     25        0    extra 3211: excluded
//   12    001/01  3     15        0    15
//   3     001/02  1     120       0    120
//   4     001/02  1     20        0    20
//   5     001/02  1     40        0    40
//   8     002/01  1     300       0    300 (creditor unknown)
//   20    003/01  5     120       0    120
//   21    003/01  6     10        0    10
//   30-36 004/01  7-13  50, 60, 70, 80, 90, 10, 20
//
// Accounts: 001/01 C0 (0), C1 600, C2 1000; 001/02 D1 100, D2 50; 002/01 V1 500 (its binding
// is an agreement's); 003/01 W0 1000 (ordinary), W1 100 (FU), W2 50 (FA); 004/01 H1 1000.
const char* const kExercise = R"(
INSERT INTO CADCLI (CODCLI, MEXER) VALUES (1, '2024');
INSERT INTO DESDIS (FICHA, PODER, ORGAO, UNIDADE, FUNCAO, CFPRO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (1, '02', '002', '001', '12', '12.361.0001.2001', 'EF', 'N', '161101', '001', '01');
INSERT INTO DESDIS (FICHA, PODER, ORGAO, UNIDADE, FUNCAO, CFPRO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (2, '02', '002', '001', '12', '12.365.0001.2002', 'EI', 'N', '161101', '001', '01');
INSERT INTO DESDIS (FICHA, PODER, ORGAO, UNIDADE, FUNCAO, CFPRO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (3, '02', '002', '002', '12', '12.361.0001.2001', 'EF', 'S', '323601', '001', '01');
INSERT INTO DESDIS (FICHA, PODER, ORGAO, UNIDADE, FUNCAO, CFPRO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (4, '02', '002', '001', '12', '12.361.0001.2001', 'EF', 'S', '321101', '001', '01');
INSERT INTO DESDIS (FICHA, PODER, ORGAO, UNIDADE, FUNCAO, CFPRO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (5, '02', '002', '001', '12', '12.361.0002.2003', 'FM', 'N', '161101', '003', '01');
INSERT INTO DESDIS (FICHA, PODER, ORGAO, UNIDADE, FUNCAO, CFPRO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (6, '02', '002', '001', '12', '12.361.0002.2003', 'FO', 'N', '161101', '003', '01');
INSERT INTO DESDIS (FICHA, PODER, ORGAO, UNIDADE, FUNCAO, CFPRO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (7, '02', '003', '001', '10', '10.301.0003.2004', 'SD', 'N', '161101', '001', '01');
INSERT INTO DESDIS (FICHA, PODER, ORGAO, UNIDADE, FUNCAO, CFPRO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (8, '02', '003', '001', '10', '10.301.0003.2004', 'AS', 'N', '161101', '002', '01');
INSERT INTO DESDIS (FICHA, PODER, ORGAO, UNIDADE, FUNCAO, CFPRO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (9, '02', '003', '001', '10', '10.301.0003.2004', 'AS', 'S', '323601', '001', '01');
INSERT INTO DESDIS (FICHA, PODER, ORGAO, UNIDADE, FUNCAO, CFPRO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (10, '02', '003', '001', '10', '10.301.0003.2004', 'SD', 'S', '323601', '001', '01');
INSERT INTO DESDIS (FICHA, PODER, ORGAO, UNIDADE, FUNCAO, CFPRO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (11, '02', '003', '001', '10', '10.301.0003.2004', 'AS', 'N', '161101', '001', '01');
INSERT INTO DESDIS (FICHA, PODER, ORGAO, UNIDADE, FUNCAO, CFPRO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (12, '02', '003', '001', '12', '10.301.0003.2004', 'SD', 'N', '161101', '001', '01');
INSERT INTO DESDIS (FICHA, PODER, ORGAO, UNIDADE, FUNCAO, CFPRO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (13, '02', '003', '001', '12', '10.301.0003.2004', 'AS', 'N', '161101', '001', '01');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '002', '001', '0200201', 'SECRETARIA MUNICIPAL DE EDUCAÇÃO, CULTURA, ESPORTE E LAZER DO MUNICÍPIO');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '003', '001', '02.03', 'FUNDO MUNICIPAL DE SAÚDE');
INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (10, 'ALFA LTDA', '11.111.111/0001-11');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('001', '01', 'RECURSOS PRÓPRIOS', 'R');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('001', '02', 'MDE', 'R');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('002', '01', 'CONVÊNIO ESCOLA', 'CV');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('003', '01', 'FUNDEB', 'R');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('004', '01', 'SAÚDE', 'R');

INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (1, 101, '2000-03-01', 'OR', 1, 10, '001', '01', 1000, 'P-101');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (7, 107, '2000-03-07', 'OR', 1, 10, '001', '01', 50, 'P-107');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (9, 109, '2000-03-09', 'RD', 1, 10, '001', '01', 40, 'P-109');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (10, 110, '2000-03-10', 'OR', 1, 10, '001', '01', 70, 'P-110');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (2, 102, '2000-03-02', 'GL', 2, 10, '001', '01', 630, 'P-102');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (11, 111, '2000-03-11', 'OR', 4, 10, '001', '01', 25, 'P-111');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (12, 112, '2000-03-12', 'OR', 3, 10, '001', '01', 15, 'P-112');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (3, 103, '2000-03-03', 'OR', 1, 10, '001', '02', 120, 'P-103');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (4, 104, '2000-03-04', 'OR', 1, 10, '001', '02', 20, 'P-104');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (5, 105, '2000-03-05', 'OR', 1, 10, '001', '02', 40, 'P-105');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (8, 108, '2000-03-08', 'OR', 1, 99, '002', '01', 300, NULL);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (20, 120, '2000-04-01', 'OR', 5, 10, '003', '01', 120, 'P-120');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (21, 121, '2000-04-02', 'OR', 6, 10, '003', '01', 10, 'P-121');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (30, 130, '2000-05-01', 'OR', 7, 10, '004', '01', 50, 'P-130');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (31, 131, '2000-05-01', 'OR', 8, 10, '004', '01', 60, 'P-131');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (32, 132, '2000-05-01', 'OR', 9, 10, '004', '01', 70, 'P-132');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (33, 133, '2000-05-01', 'OR', 10, 10, '004', '01', 80, 'P-133');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (34, 134, '2000-05-01', 'OR', 11, 10, '004', '01', 90, 'P-134');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (35, 135, '2000-05-01', 'OR', 12, 10, '004', '01', 10, 'P-135');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (36, 136, '2000-05-01', 'OR', 13, 10, '004', '01', 20, 'P-136');

INSERT INTO ORDPAG (ORDPG, DATA, DTPAG, COMP, VALOR) VALUES (1, '2000-06-01', '2000-06-01', 'S', 150);
INSERT INTO ORDPAGEMP (PKOPE, ORDPG, PKEMP, VALOR) VALUES (1, 1, 7, 80);
INSERT INTO ORDPAGEMP (PKOPE, ORDPG, PKEMP, VALOR) VALUES (2, 1, 10, 70);

INSERT INTO DESCON (CONTA, BANCO, AGENCIA, VINGRUPO, VINCODIGO, TIPO, SALDO) VALUES ('C0', '001', '1234-5', '001', '01', 'CC', 0);
INSERT INTO DESCON (CONTA, BANCO, AGENCIA, VINGRUPO, VINCODIGO, TIPO, SALDO) VALUES ('C1', '001', '1234-5', '001', '01', 'CC', 600);
INSERT INTO DESCON (CONTA, BANCO, AGENCIA, VINGRUPO, VINCODIGO, TIPO, SALDO) VALUES ('C2', '104', '0001', '001', '01', 'CC', 1000);
INSERT INTO DESCON (CONTA, BANCO, AGENCIA, VINGRUPO, VINCODIGO, TIPO, SALDO) VALUES ('D1', '001', '1234-5', '001', '02', 'CC', 100);
INSERT INTO DESCON (CONTA, BANCO, AGENCIA, VINGRUPO, VINCODIGO, TIPO, SALDO) VALUES ('D2', '001', '1234-5', '001', '02', 'CC', 50);
INSERT INTO DESCON (CONTA, BANCO, AGENCIA, VINGRUPO, VINCODIGO, TIPO, SALDO) VALUES ('V1', '001', '1234-5', '002', '01', 'CC', 500);
INSERT INTO DESCON (CONTA, BANCO, AGENCIA, VINGRUPO, VINCODIGO, TIPO, SALDO) VALUES ('W0', '001', '1234-5', '003', '01', 'CC', 1000);
INSERT INTO DESCON (CONTA, BANCO, AGENCIA, VINGRUPO, VINCODIGO, TIPO, SALDO) VALUES ('W1', '001', '1234-5', '003', '01', 'FU', 100);
INSERT INTO DESCON (CONTA, BANCO, AGENCIA, VINGRUPO, VINCODIGO, TIPO, SALDO) VALUES ('W2', '237', '0002', '003', '01', 'FA', 50);
INSERT INTO DESCON (CONTA, BANCO, AGENCIA, VINGRUPO, VINCODIGO, TIPO, SALDO) VALUES ('H1', '001', '1234-5', '004', '01', 'CC', 1000);
)";

// The five columns every row below is compared on: commitment text, amount carried, and the bank,
// branch and account that cover it. When no account is left, the last three are empty, e.g.
// "112/2000-OR|15.00|||". Amounts come back rounded to two decimals through test::cell.
const QStringList kColumns{"OUT_EMPENHO", "OUT_VLINSCRITO", "OUT_BANCO", "OUT_AGENCIA", "OUT_CONTA"};

// 001/01: 1,000.00 over C1 (600.00) and C2 (1,000.00); the -30.00 of 107 raises what C2 keeps
// to 630.00, so 102 fits on it whole; 112 finds no account left. 001/02: 120, 20 and 40 over
// D1 (100.00) and D2 (50.00). 002/01: its only account belongs to a binding that is not of own
// resources.
const QStringList kTc06_00101{
    "101/2000-OR*|600.00|001|1234-5|C1", "101/2000-OR*|400.00|104|0001|C2",
    "107/2000-OR|-30.00|104|0001|C2", "102/2000-GL|630.00|104|0001|C2", "112/2000-OR|15.00|||"};
// Worked split for 001/02: 103 (120.00) takes all 100.00 of D1, then 20.00 of D2, leaving 30.00.
// 104 (20.00) fits D2 whole, leaving 10.00. 105 (40.00) takes that 10.00, and its last 30.00 stays
// uncovered. In these expected rows, a trailing "*" marks each commitment spread over more than
// one row.
const QStringList kTc06_00102{
    "103/2000-OR*|100.00|001|1234-5|D1", "103/2000-OR*|20.00|001|1234-5|D2",
    "104/2000-OR|20.00|001|1234-5|D2",
    "105/2000-OR*|10.00|001|1234-5|D2", "105/2000-OR*|30.00|||"};
// 108 carries all 300.00 uncovered even though V1 holds 500.00.
const QStringList kTc06_00201{"108/2000-OR|300.00|||"};

}  // namespace

// All tests share the one database built in initTestCase. Only CADCLI.MEXER changes between them,
// and each test sets the year it needs before querying, so the order in which the tests run does
// not matter.
class TestCarriedOver : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any test: the procedures are installed, then the kExercise rows are loaded.
    // fresh_ owns the attachment until the test object is destroyed.
    void initTestCase() { fresh_ = test::exerciseWith(kExercise); }

    // Each row names a procedure and the group and code it is called with. An empty string filters
    // nothing on that side.
    void carriedOver_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("code");
        // Expected rows follow the procedure's own output order, binding by binding. In the FUNDEB
        // row below, 120 (120.00) takes W1's 100.00 and 20.00 of W2; W2's remaining 30.00 then
        // covers 121's 10.00 whole.
        QTest::addColumn<QStringList>("expected");

        // No filter: all three education bindings appear, in the order 001/01, 001/02, 002/01.
        QTest::newRow("education") << "SPX_RO_IN14_TC06" << "" << "" << kTc06_00101 + kTc06_00102 + kTc06_00201;
        QTest::newRow("education, group 001") << "SPX_RO_IN14_TC06" << "001" << "" << kTc06_00101 + kTc06_00102;
        QTest::newRow("education, group 001 code 02") << "SPX_RO_IN14_TC06" << "001" << "02" << kTc06_00102;
        // Code 01 alone keeps 001/01 and 002/01 and drops 001/02.
        QTest::newRow("education, code 01 of every group") << "SPX_RO_IN14_TC06" << "" << "01" << kTc06_00101 + kTc06_00201;
        // Group 002 has only code 01 among the commitments, so 002/02 selects none and the result
        // is empty rather than an error.
        QTest::newRow("education, nothing matches") << "SPX_RO_IN14_TC06" << "002" << "02" << QStringList{};
        // The ordinary account W0 comes first but is no FUNDEB account.
        QTest::newRow("FUNDEB: FU and FA accounts only")
            << "SPX_RO_IN14_TC11" << "" << ""
            << QStringList{"120/2000-OR*|100.00|001|1234-5|W1", "120/2000-OR*|20.00|237|0002|W2",
                           "121/2000-OR|10.00|237|0002|W2"};
        // Health: function 10 or type SD, budgetary or SD extra-budgetary 3236, allocation
        // binding of own resources; every account counts.
        QTest::newRow("health")
            << "SPX_RO_IN14_TC16" << "" << ""
            << QStringList{"130/2000-OR|50.00|001|1234-5|H1", "133/2000-OR|80.00|001|1234-5|H1",
                           "134/2000-OR|90.00|001|1234-5|H1", "135/2000-OR|10.00|001|1234-5|H1"};
        // Every health commitment is bound to 004/01, so group 001 yields nothing. In the
        // unfiltered health row above, 131 drops because allocation 8's binding is 002/01. 132
        // drops because allocation 9 is AS extra-budgetary, and 136 because allocation 13 is AS
        // outside function 10. 130, 133, 134 and 135 (230.00 in all) fit within H1's 1,000.00.
        QTest::newRow("health, another group") << "SPX_RO_IN14_TC16" << "001" << "" << QStringList{};
    }

    // Group and code are bound as text parameters. Empty strings are not SQL NULL here; NULL is
    // covered by nullBindingMatchesAll.
    void carriedOver()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, group);
        QFETCH(QString, code);
        QFETCH(QStringList, expected);
        // Reset to 2024 because sourceOfFunds runs the procedures under other exercise years.
        setYear("2024");
        QCOMPARE(test::rows(fresh_->database, "SELECT * FROM " + procedure + "(?, ?)", kColumns, {group, code}),
                 expected);
    }

    // NULL group and code select everything, like empty ones.
    void nullBindingMatchesAll()
    {
        // The NULLs are written into the SQL rather than bound. The expected rows are exactly
        // those of the unfiltered education case.
        setYear("2024");
        QCOMPARE(test::rows(fresh_->database, "SELECT * FROM SPX_RO_IN14_TC06(NULL, NULL)", kColumns),
                 kTc06_00101 + kTc06_00102 + kTc06_00201);
    }

    // Up to 2005 the source of funds is the binding's name; from 2006 education and FUNDEB
    // name the allocation's type, health keeps the binding.
    void sourceOfFunds_data()
    {
        // The year is written into CADCLI.MEXER before the procedure runs; the commitments
        // themselves stay in 2000 for every year.
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QStringList>("expected");

        // Up to 2005 the text is VINCODIGONOME of the commitment's binding: 001/01 for 101 and
        // 102, 002/01 for 108.
        QTest::newRow("education 2005") << "SPX_RO_IN14_TC06" << "2005"
            << QStringList{"101/2000-OR|RECURSOS PRÓPRIOS", "102/2000-GL|RECURSOS PRÓPRIOS", "108/2000-OR|CONVÊNIO ESCOLA"};
        // From 2006 the text follows the allocation's type instead. 101 and 108 sit on allocation
        // 1 (EF) and 102 on allocation 2 (EI), so 108 now shares 101's text even though their
        // bindings differ.
        QTest::newRow("education 2006") << "SPX_RO_IN14_TC06" << "2006"
            << QStringList{"101/2000-OR|EF - ENSINO FUNDAMENTAL", "102/2000-GL|EI - ENSINO INFANTIL",
                           "108/2000-OR|EF - ENSINO FUNDAMENTAL"};
        QTest::newRow("FUNDEB 2005") << "SPX_RO_IN14_TC11" << "2005"
            << QStringList{"120/2000-OR|FUNDEB", "121/2000-OR|FUNDEB"};
        QTest::newRow("FUNDEB 2006") << "SPX_RO_IN14_TC11" << "2006"
            << QStringList{"120/2000-OR|FM - FUNDEF MAGISTERIO (60%)", "121/2000-OR|FO - FUNDEF OUTROS (40%)"};
        // Health reads the 004/01 binding name in both years, so the two rows expect the same
        // text.
        QTest::newRow("health 2005") << "SPX_RO_IN14_TC16" << "2005" << QStringList{"130/2000-OR|SAÚDE"};
        QTest::newRow("health 2024") << "SPX_RO_IN14_TC16" << "2024" << QStringList{"130/2000-OR|SAÚDE"};
    }

    // The query strips the trailing "*" and uses DISTINCT, so a split commitment such as 101 or
    // 120 counts once. ORDER BY 1 makes the comparison independent of the procedure's row order.
    // The IN list spans all three procedures; each returns only the numbers it covers.
    void sourceOfFunds()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, year);
        QFETCH(QStringList, expected);
        // Sets the year this row is about before querying.
        setYear(year);
        QCOMPARE(test::rows(fresh_->database,
                            "SELECT DISTINCT TRIM(TRAILING '*' FROM OUT_EMPENHO) AS NUMERO, OUT_FONTERECURSO FROM " +
                                procedure + "('', '') WHERE TRIM(TRAILING '*' FROM OUT_EMPENHO) IN ('101/2000-OR', "
                                "'102/2000-GL', '108/2000-OR', '120/2000-OR', '121/2000-OR', '130/2000-OR') ORDER BY 1",
                            {"NUMERO", "OUT_FONTERECURSO"}),
                 expected);
    }

    // The looked-up texts; a creditor that is not found leaves its columns empty. The unit
    // text keeps 50 characters of the name (60 in all).
    void lookups()
    {
        // The text columns do not depend on the year; 2024 just puts the database in a known
        // state.
        setYear("2024");
        const QStringList columns{"OUT_CNPJ", "OUT_FORNECEDOR", "OUT_PROCESSO", "OUT_EMPENHO", "OUT_DATA",
                                  "OUT_FUNCIONAL", "OUT_UNIDADE"};
        // CODLO "0200201" (7 characters), " - " (3) and the first 50 characters of NOME make the
        // 60 characters; the rest of the unit's name is cut.
        const QString unit = "0200201 - SECRETARIA MUNICIPAL DE EDUCAÇÃO, CULTURA, ESPORTE";
        // Checks the expected literal itself, so a miscounted literal fails here and not in the
        // comparison below.
        QCOMPARE(unit.size(), 60);
        // Exact OUT_EMPENHO matches work because neither 102 nor 108 is split, so neither carries
        // a "*". 108's CODIF 99 has no DESFOR row, and its PROC is NULL, which test::cell shows as
        // "". Both use the CFPRO of their own allocation (2 and 1).
        QCOMPARE(test::rows(fresh_->database,
                            "SELECT * FROM SPX_RO_IN14_TC06('', '') WHERE OUT_EMPENHO IN ('102/2000-GL', '108/2000-OR')",
                            columns),
                 (QStringList{"11.111.111/0001-11|ALFA LTDA|P-102|102/2000-GL|2000-03-02|12.365.0001.2002|" + unit,
                              "|||108/2000-OR|2000-03-08|12.361.0001.2001|" + unit}));
        // 133 sits on allocation 10 of unit 02/003/001. That unit's CODLO is "02.03" and its name
        // is short enough to be kept whole.
        QCOMPARE(test::rows(fresh_->database, "SELECT * FROM SPX_RO_IN14_TC16('', '') WHERE OUT_EMPENHO = '133/2000-OR'",
                            columns),
                 (QStringList{"11.111.111/0001-11|ALFA LTDA|P-133|133/2000-OR|2000-05-01|10.301.0003.2004|02.03 - FUNDO MUNICIPAL DE SAÚDE"}));
    }

private:
    // Updates every CADCLI row (one in this data) and commits in its own transaction, so the next
    // test::rows call sees the new year.
    void setYear(const QString& year)
    {
        db::Transaction transaction(fresh_->database);
        // The year is bound as text, matching the quoted '2024' inserted by kExercise.
        transaction.execute("UPDATE CADCLI SET MEXER = ?", {year});
        transaction.commit();
    }

    // Owns the shared database. Its destruction with the test object detaches through
    // ~FreshDatabase.
    std::unique_ptr<test::FreshDatabase> fresh_;
};

// Runs the tests under a core application with no GUI.
QTEST_GUILESS_MAIN(TestCarriedOver)
#include "tst_carried_over.moc"
