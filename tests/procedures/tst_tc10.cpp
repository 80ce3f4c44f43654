// Unpaid commitments carried over (SPX_RO_IN13_TC10 and its entity variant) on hand-made
// commitments; the expected rows are worked out by hand below.

#include <QtTest>

#include "ProcedureTestSupport.h"

using namespace velmar;

namespace {

// Commitments of 2000 (so that every exercise year tested sees them at 31 December),
// numbered 100 + PKEMP. Amounts: committed (VADEM), liquidated (LIQUIDACAO), paid (paid order).
//
//   PKEMP binding unit/entity  committed liq  paid   A (liq-paid)  B (com-liq)
//   1     001/01  F1 / 1       120       120  0      120           0
//   2     001/01  F1 / 1       20        20   0      20            0
//   3     001/01  F1 / 1       40        40   0      40            0
//   4     001/02  F1 / 1       50        50   70     -20           0
//   5     001/02  F1 / 1       110       110  0      110           0
//   6     001/01  F1, type RD  30        0    0      excluded
//   7     001/01  F1 / 1       80        60   80     committed = paid: excluded
//   8     001/01  F4 (extra, 321101) 25  25   0      excluded
//   9     001/03  F3 (extra, 3236..) 15  5    0      5             10
//   10    002/01  F2 / 2       60        60   10     50            0
//   11    009/09  F5 / 1, creditor, unit and binding unknown: 7, 7, 0 -> 7, 0
//   12    001/04  F1 / 1       100       70   20     50            30
//
// Bank accounts: 001/01 C0 (balance 0), C1 100, C2 50; 001/02 X9 100; 001/04 Z1 1000;
// 002/01 K0 500 (entity 1) and K1 30 (entity 2).
const char* const kExercise = R"(
INSERT INTO CADCLI (CODCLI, MEXER) VALUES (1, '2015');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO) VALUES (1, 1, '02', '002', '001', 'N', '161101');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO) VALUES (2, 2, '01', '001', '001', 'N', '161101');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO) VALUES (3, 1, '02', '002', '001', 'S', '323601');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO) VALUES (4, 1, '02', '002', '001', 'S', '321101');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO) VALUES (5, 1, '03', '009', '009', 'N', '161101');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '002', '001', '02.01', 'SECRETARIA DE OBRAS');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('01', '001', '001', '01.01', 'CÂMARA MUNICIPAL DE VEREADORES DO MUNICÍPIO DE SÃO JOÃO DO NORTE');
INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (10, 'ALFA LTDA', '11.111.111/0001-11');
INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (20, 'BETA SA', '22.222.222/0001-22');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '01', 'RECURSOS PRÓPRIOS');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '02', 'FUNDEB');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '03', 'CONSIGNAÇÕES');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '04', 'SAÚDE');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('002', '01', 'DUODÉCIMO');

INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (1, 101, '2000-03-01', 'OR', 1, 10, '001', '01', 120, 'P-101');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (2, 102, '2000-03-02', 'OR', 1, 10, '001', '01', 20, 'P-102');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (3, 103, '2000-03-03', 'GL', 1, 10, '001', '01', 40, 'P-103');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (4, 104, '2000-03-04', 'OR', 1, 20, '001', '02', 50, 'P-104');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (5, 105, '2000-03-05', 'OR', 1, 20, '001', '02', 110, 'P-105');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (6, 106, '2000-03-06', 'RD', 1, 10, '001', '01', 30, 'P-106');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (7, 107, '2000-03-07', 'OR', 1, 10, '001', '01', 80, 'P-107');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (8, 108, '2000-03-08', 'OR', 4, 10, '001', '01', 25, 'P-108');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (9, 109, '2000-03-09', 'OR', 3, 10, '001', '03', 15, 'P-109');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (10, 110, '2000-03-10', 'OR', 2, 20, '002', '01', 60, 'P-110');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (11, 111, '2000-03-11', 'OR', 5, 99, '009', '09', 7, NULL);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (12, 112, '2000-03-12', 'OR', 1, 10, '001', '04', 100, 'P-112');

INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (1, 1, '2000-04-01', 120);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (2, 2, '2000-04-01', 20);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (3, 3, '2000-04-01', 40);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (4, 4, '2000-04-01', 50);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (5, 5, '2000-04-01', 110);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (7, 7, '2000-04-01', 60);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (8, 8, '2000-04-01', 25);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (9, 9, '2000-04-01', 5);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (10, 10, '2000-04-01', 60);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (11, 11, '2000-04-01', 7);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (12, 12, '2000-04-01', 70);

INSERT INTO ORDPAG (ORDPG, DATA, DTPAG, COMP, VALOR) VALUES (1, '2000-05-01', '2000-05-01', 'S', 180);
INSERT INTO ORDPAGEMP (PKOPE, ORDPG, PKEMP, VALOR) VALUES (1, 1, 4, 70);
INSERT INTO ORDPAGEMP (PKOPE, ORDPG, PKEMP, VALOR) VALUES (2, 1, 7, 80);
INSERT INTO ORDPAGEMP (PKOPE, ORDPG, PKEMP, VALOR) VALUES (3, 1, 10, 10);
INSERT INTO ORDPAGEMP (PKOPE, ORDPG, PKEMP, VALOR) VALUES (4, 1, 12, 20);

INSERT INTO DESCON (CONTA, BANCO, AGENCIA, EMPRESA, VINGRUPO, VINCODIGO, SALDO) VALUES ('C0', '001', '1234-5', 1, '001', '01', 0);
INSERT INTO DESCON (CONTA, BANCO, AGENCIA, EMPRESA, VINGRUPO, VINCODIGO, SALDO) VALUES ('C1', '001', '1234-5', 1, '001', '01', 100);
INSERT INTO DESCON (CONTA, BANCO, AGENCIA, EMPRESA, VINGRUPO, VINCODIGO, SALDO) VALUES ('C2', '104', '0001', 1, '001', '01', 50);
INSERT INTO DESCON (CONTA, BANCO, AGENCIA, EMPRESA, VINGRUPO, VINCODIGO, SALDO) VALUES ('X9', '237', '0002', 1, '001', '02', 100);
INSERT INTO DESCON (CONTA, BANCO, AGENCIA, EMPRESA, VINGRUPO, VINCODIGO, SALDO) VALUES ('Z1', '001', '1234-5', 1, '001', '04', 1000);
INSERT INTO DESCON (CONTA, BANCO, AGENCIA, EMPRESA, VINGRUPO, VINCODIGO, SALDO) VALUES ('K0', '001', '1234-5', 1, '002', '01', 500);
INSERT INTO DESCON (CONTA, BANCO, AGENCIA, EMPRESA, VINGRUPO, VINCODIGO, SALDO) VALUES ('K1', '001', '9999-0', 2, '002', '01', 30);
)";

// Every expected row below lists these five columns in this order, separated by |; an empty field
// means the column came back empty.
const QStringList kColumns{"OUT_EMPENHO", "OUT_VLINSCRITO", "OUT_BANCO", "OUT_AGENCIA", "OUT_CONTA"};

// Anexo A without bank accounts.
const QStringList kAnexoA{
    "101/2000-OR|120.00|||", "102/2000-OR|20.00|||", "103/2000-GL|40.00|||",
    "104/2000-OR|-20.00|||", "105/2000-OR|110.00|||", "109/2000-OR|5.00|||",
    "112/2000-OR|50.00|||", "110/2000-OR|50.00|||", "111/2000-OR|7.00|||"};

// Anexo A in the last year of a term: 001/01 spreads 120, 20, 40 over C1 (100) and C2 (50),
// C0 has no balance; the -20 of 104 raises X9 to 120, so 105 fits on it whole; 001/03 has no
// account; 002/01 takes K0, the first account of the binding whatever its entity.
const QStringList kAnexoAAllocated{
    "101/2000-OR*|100.00|001|1234-5|C1", "101/2000-OR*|20.00|104|0001|C2",
    "102/2000-OR|20.00|104|0001|C2",
    "103/2000-GL*|10.00|104|0001|C2", "103/2000-GL*|30.00|||",
    "104/2000-OR|-20.00|237|0002|X9", "105/2000-OR|110.00|237|0002|X9",
    "109/2000-OR|5.00|||",
    "112/2000-OR|50.00|001|1234-5|Z1",
    "110/2000-OR|50.00|001|1234-5|K0",
    "111/2000-OR|7.00|||"};

// Anexo B: committed - liquidated, never on bank accounts.
const QStringList kAnexoB{"109/2000-OR|10.00|||", "112/2000-OR|30.00|||"};

}  // namespace

// Runs the carried-over procedures against one database that is filled once and shared by every
// slot. The only state a slot changes is the exercise year in CADCLI, and each slot sets that year
// itself through setYear before it queries. Because of this, the slots do not depend on the order
// in which they run.
class TestTc10 : public QObject {
    Q_OBJECT

private slots:
    // The database, the installed procedures and the commitments in kExercise are built once,
    // before the first slot runs, and stay in place for all the later slots.
    void initTestCase()
    {
        fresh_ = std::make_unique<test::FreshDatabase>();
        test::installProcedures(fresh_->database);
        test::runScript(fresh_->database, kExercise);
    }

    // Each row gives an exercise year, an entity (-1 for the plain procedure), the anexo, a
    // binding group and code, and the rows the test expects in that order. Empty group and code
    // leave the rows unfiltered.
    void carriedOver_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("entity");   // -1: the plain procedure
        QTest::addColumn<QString>("anexo");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("expected");

        // These six years expect the allocated output of kAnexoAAllocated, where some commitments
        // are split across bank accounts and marked with *.
        for (const char* year : {"2000", "2004", "2008", "2012", "2016", "2020"})
            QTest::addRow("A %s: allocated", year) << year << -1 << "A" << "" << "" << kAnexoAAllocated;
        // These four years expect no bank accounts, including 2024, which is four years after
        // 2020. The amounts are the same as in the allocated rows; only the split and the account
        // columns differ.
        for (const char* year : {"2015", "2017", "2021", "2024"})
            QTest::addRow("A %s: no accounts", year) << year << -1 << "A" << "" << "" << kAnexoA;
        // Anexo B in 2016, a year that allocates Anexo A, still has empty bank columns. The 10 for
        // 109 is 15 committed minus 5 liquidated, and the 30 for 112 is 100 minus 70.
        QTest::newRow("B 2016: never allocated") << "2016" << -1 << "B" << "" << "" << kAnexoB;
        QTest::newRow("B 2015") << "2015" << -1 << "B" << "" << "" << kAnexoB;

        // Group 001 alone keeps every 001 binding (commitments 1 to 5, 9 and 12). It drops 110,
        // which is on 002/01, and 111, which is on 009/09.
        QTest::newRow("group 001") << "2015" << -1 << "A" << "001" << ""
            << QStringList{"101/2000-OR|120.00|||", "102/2000-OR|20.00|||", "103/2000-GL|40.00|||",
                           "104/2000-OR|-20.00|||", "105/2000-OR|110.00|||", "109/2000-OR|5.00|||",
                           "112/2000-OR|50.00|||"};
        // Code 01 with an empty group matches 001/01 and 002/01 alike. So 110 stays in the result,
        // while 104, 105, 109, 112 and 111 drop out.
        QTest::newRow("code 01 of every group") << "2015" << -1 << "A" << "" << "01"
            << QStringList{"101/2000-OR|120.00|||", "102/2000-OR|20.00|||", "103/2000-GL|40.00|||",
                           "110/2000-OR|50.00|||"};
        // In 2016 only X9 serves 001/02. The -20 of 104 first raises X9 from 100 to 120, so the
        // 110 of 105 fits on X9 whole and is not split.
        QTest::newRow("group 001 code 02, allocated") << "2016" << -1 << "A" << "001" << "02"
            << QStringList{"104/2000-OR|-20.00|237|0002|X9", "105/2000-OR|110.00|237|0002|X9"};
        // 002/02 has no binding row and no commitment, so the result is empty rather than
        // unfiltered.
        QTest::newRow("group and code that match nothing") << "2015" << -1 << "A" << "002" << "02" << QStringList{};

        // Entity 2 keeps only 110, because its allocation (FICHA 2) is the one with EMPRESA 2. The
        // allocation may use only K1, which belongs to entity 2 and holds 30. The 50 therefore
        // splits into 30 on K1 and 20 with no account, and both parts carry the *.
        QTest::newRow("entity 2, allocated: only its own accounts") << "2016" << 2 << "A" << "" << ""
            << QStringList{"110/2000-OR*|30.00|001|9999-0|K1", "110/2000-OR*|20.00|||"};
        // Entity 1 keeps every row except 110. 111 still appears, because its allocation (FICHA 5)
        // belongs to entity 1 even though its binding and unit are unknown.
        QTest::newRow("entity 1") << "2015" << 1 << "A" << "" << ""
            << QStringList{"101/2000-OR|120.00|||", "102/2000-OR|20.00|||", "103/2000-GL|40.00|||",
                           "104/2000-OR|-20.00|||", "105/2000-OR|110.00|||", "109/2000-OR|5.00|||",
                           "112/2000-OR|50.00|||", "111/2000-OR|7.00|||"};
        // Both Anexo B rows come from entity 1: 109 is on FICHA 3 and 112 on FICHA 1.
        QTest::newRow("entity 1, B") << "2015" << 1 << "B" << "" << "" << kAnexoB;
        // The one commitment of entity 2 is 110, which is fully liquidated (60 of 60). Anexo B is
        // therefore empty for entity 2.
        QTest::newRow("entity 2, B") << "2015" << 2 << "B" << "" << "" << QStringList{};
    }

    // The year is committed before the query so that the procedure reads it from CADCLI. A
    // negative entity selects the plain procedure, and any other value calls the _ENT variant with
    // the entity as its first argument.
    void carriedOver()
    {
        QFETCH(QString, year);
        QFETCH(int, entity);
        QFETCH(QString, anexo);
        QFETCH(QString, group);
        QFETCH(QString, code);
        QFETCH(QStringList, expected);

        setYear(year);
        // Group and code are passed as the empty strings from the data rows. NULL is tested
        // separately, in nullBindingMatchesAll.
        const QStringList got = entity < 0
            ? test::rows(fresh_->database, "SELECT * FROM SPX_RO_IN13_TC10(?, ?, ?)", kColumns, {anexo, group, code})
            : test::rows(fresh_->database, "SELECT * FROM SPX_RO_IN13_TC10_ENT(?, ?, ?, ?)", kColumns,
                         {std::int64_t(entity), anexo, group, code});
        QCOMPARE(got, expected);
    }

    // The looked-up texts, and empty ones when a lookup finds nothing (never the previous
    // commitment's).
    void lookups()
    {
        // 2015 is a year with no bank allocation, so each of these commitments yields one row and
        // no split rows.
        setYear("2015");
        // These three commitments come out one after another, 110 then 111, so any text left over
        // from 110 would show up on the row for 111.
        const QStringList got = test::rows(fresh_->database,
            "SELECT * FROM SPX_RO_IN13_TC10('A', '', '') WHERE OUT_EMPENHO IN ('101/2000-OR', '110/2000-OR', '111/2000-OR')",
            {"OUT_CNPJ", "OUT_FORNECEDOR", "OUT_PROCESSO", "OUT_EMPENHO", "OUT_FONTERECURSO", "OUT_UNIDADE"});
        // 101 resolves its creditor (10), its process, binding 001/01 and unit 02.01. The unit
        // text of 110 is expected cut short after "SÃO", so OUT_UNIDADE does not hold the whole
        // name. 111 has creditor 99, binding 009/09 and a unit with no rows, plus a NULL process,
        // so every looked-up column is empty.
        QCOMPARE(got, (QStringList{
            "11.111.111/0001-11|ALFA LTDA|P-101|101/2000-OR|RECURSOS PRÓPRIOS|02.01 - SECRETARIA DE OBRAS",
            "22.222.222/0001-22|BETA SA|P-110|110/2000-OR|DUODÉCIMO|01.01 - CÂMARA MUNICIPAL DE VEREADORES DO MUNICÍPIO DE SÃO",
            "|||111/2000-OR||"}));
    }

    // NULL group and code select everything, like empty ones.
    void nullBindingMatchesAll()
    {
        setYear("2015");
        // This is expected to be exactly kAnexoA, the same as empty group and code in 2015.
        QCOMPARE(test::rows(fresh_->database, "SELECT * FROM SPX_RO_IN13_TC10('A', NULL, NULL)", kColumns), kAnexoA);
    }

private:
    // CADCLI holds one row, so the UPDATE without a WHERE sets the year that every procedure call
    // reads. The commit comes before the query, so the query sees the new year.
    void setYear(const QString& year)
    {
        db::Transaction transaction(fresh_->database);
        transaction.execute("UPDATE CADCLI SET MEXER = ?", {year});
        transaction.commit();
    }

    // This owns the shared database for the whole run; it is created in initTestCase.
    std::unique_ptr<test::FreshDatabase> fresh_;
};

// The test runs without a GUI. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_GUILESS_MAIN(TestTc10)
#include "tst_tc10.moc"
