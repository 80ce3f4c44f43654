// Budget changes by decree (SPX_RO_IN13_TC18 and its entity variant) on hand-made decrees;
// the expected rows are worked out by hand below.

#include <QtTest>

#include "ProcedureTestSupport.h"

using namespace velmar;

namespace {

// Budget law 1000 of 10.12.2023. Dotations (entity, binding, initial dotation, credit type):
//   1  entity 1  001/01  1000  OR
//   2  entity 1  001/02     0  ES
//   3  entity 2  002/01   500  EX
//   4  entity 2  002/09     0  NULL  -> ES on the first call (002/09 is an agreement's binding)
//   5  entity 2  001/01   300  NULL  -> OR
//   6  extra-budgetary, 0, NULL: stays NULL;  7  budgetary, no initial dotation, NULL: stays NULL
// Decrees, by date and then number (102 and 103 share a date):
//   101 10.02 law 1100  1: +100 kind 1 (a positive annulment kind is a credit); 2: -100 kind 1
//   102 15.03 law 1300  "remanejamento ..." in lower case: keeps its law; 1: +30 kind 3
//   103 15.03 law 1200  "Remanejamento ...": the budget law; 1: +50 kind 9; 5: -50 kind 9
//   104 05.04 law 1400  4: +200 kind 2 (agreement); 2: -20 kind NULL (reduces the special
//                       credit); 3: +70 kind 4; 1: +40 kind 2 (no agreement: excess)
//   105 10.05 law 1500  3: +10 kind 5
//   106 01.06           no change: absent
//   107 02.06           1: +0.10, +0.20 and -0.30 of kind 3: every sum exactly zero, absent
const char* const kDecrees = R"(
INSERT INTO PARAMORC (ANO, LEI, DTLEI) VALUES (2024, 1000, '2023-12-10');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, DOTAC, CREDITO, VINGRUPO, VINCODIGO) VALUES (1, 1, 'N', 1000, 'OR', '001', '01');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, DOTAC, CREDITO, VINGRUPO, VINCODIGO) VALUES (2, 1, 'N', 0, 'ES', '001', '02');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, DOTAC, CREDITO, VINGRUPO, VINCODIGO) VALUES (3, 2, 'N', 500, 'EX', '002', '01');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, DOTAC, CREDITO, VINGRUPO, VINCODIGO) VALUES (4, 2, 'N', 0, NULL, '002', '09');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, DOTAC, CREDITO, VINGRUPO, VINCODIGO) VALUES (5, 2, 'N', 300, NULL, '001', '01');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, DOTAC, CREDITO, VINGRUPO, VINCODIGO) VALUES (6, 1, 'S', 0, NULL, '001', '01');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, DOTAC, CREDITO, VINGRUPO, VINCODIGO) VALUES (7, 1, 'N', NULL, NULL, '001', '01');
INSERT INTO CADCONV (CODCONV, VINGRUPO, VINCODIGO, VALOR, TIPO, EMPRESA) VALUES (1, '002', '09', 200, '4', 2);
INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI, HISTORICO) VALUES (103, '2024-03-15', 1200, '2024-03-10', 'Remanejamento de dotações da saúde');
INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI, HISTORICO) VALUES (102, '2024-03-15', 1300, '2024-03-01', 'remanejamento interno');
INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI, HISTORICO) VALUES (101, '2024-02-10', 1100, '2024-02-01', 'Crédito suplementar por anulação');
INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI, HISTORICO) VALUES (104, '2024-04-05', 1400, '2024-04-01', 'Crédito especial');
INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI, HISTORICO) VALUES (105, '2024-05-10', 1500, '2024-05-01', 'Superávit previsto');
INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI, HISTORICO) VALUES (106, '2024-06-01', 1600, '2024-05-30', 'Sem alterações');
INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI, HISTORICO) VALUES (107, '2024-06-02', 1700, '2024-05-30', 'Centavos');
INSERT INTO DESALD (PKALD, DECRETO, FICHA, VALOR, IE) VALUES (1, 101, 1, 100, 1);
INSERT INTO DESALD (PKALD, DECRETO, FICHA, VALOR, IE) VALUES (2, 101, 2, -100, 1);
INSERT INTO DESALD (PKALD, DECRETO, FICHA, VALOR, IE) VALUES (3, 102, 1, 30, 3);
INSERT INTO DESALD (PKALD, DECRETO, FICHA, VALOR, IE) VALUES (4, 103, 1, 50, 9);
INSERT INTO DESALD (PKALD, DECRETO, FICHA, VALOR, IE) VALUES (5, 103, 5, -50, 9);
INSERT INTO DESALD (PKALD, DECRETO, FICHA, VALOR, IE) VALUES (6, 104, 4, 200, 2);
INSERT INTO DESALD (PKALD, DECRETO, FICHA, VALOR, IE) VALUES (7, 104, 2, -20, NULL);
INSERT INTO DESALD (PKALD, DECRETO, FICHA, VALOR, IE) VALUES (8, 104, 3, 70, 4);
INSERT INTO DESALD (PKALD, DECRETO, FICHA, VALOR, IE) VALUES (9, 104, 1, 40, 2);
INSERT INTO DESALD (PKALD, DECRETO, FICHA, VALOR, IE) VALUES (10, 105, 3, 10, 5);
INSERT INTO DESALD (PKALD, DECRETO, FICHA, VALOR, IE) VALUES (11, 107, 1, 0.10, 3);
INSERT INTO DESALD (PKALD, DECRETO, FICHA, VALOR, IE) VALUES (12, 107, 1, 0.20, 3);
INSERT INTO DESALD (PKALD, DECRETO, FICHA, VALOR, IE) VALUES (13, 107, 1, -0.30, 3);
)";

const QStringList kColumns{"OUT_NRDECRETO", "OUT_DTDECRETO", "OUT_NRLEI", "OUT_DTLEI",
                           "OUT_DESTINO_SUPLEMENTAR", "OUT_DESTINO_ESPECIAL", "OUT_DESTINO_EXTRAORDINARIO",
                           "OUT_ORIGEM_SUPERAVIT", "OUT_ORIGEM_EXCESSO", "OUT_ORIGEM_ANULACAO",
                           "OUT_ORIGEM_OPERACAO", "OUT_ORIGEM_VINCULADO", "OUT_REMANEJAMENTO"};

// Decree, date and law; then supplementary, special, extraordinary | surplus, excess,
// annulment, credit operation, agreement binding | reallocation.
const QString k101 = "101|2024-02-10|1100|2024-02-01|100.00|0.00|0.00|0.00|0.00|100.00|0.00|0.00|Não";
const QString k102 = "102|2024-03-15|1300|2024-03-01|30.00|0.00|0.00|30.00|0.00|0.00|0.00|0.00|Não";
const QString k103 = "103|2024-03-15|1000|2023-12-10|50.00|0.00|0.00|0.00|0.00|50.00|0.00|0.00|Sim";
const QString k104 = "104|2024-04-05|1400|2024-04-01|40.00|180.00|70.00|0.00|40.00|0.00|70.00|200.00|Não";
const QString k105 = "105|2024-05-10|1500|2024-05-01|0.00|0.00|10.00|10.00|0.00|0.00|0.00|0.00|Não";

}  // namespace

class TestTc18 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        fresh_ = std::make_unique<test::FreshDatabase>();
        test::installProcedures(fresh_->database);
        test::runScript(fresh_->database, kDecrees);
    }

    // The very first call completes the missing credit types before it sums (decree 104 has
    // its special credit from dotation 4 at once); committed with the caller, they stay.
    void creditTypesOnFirstCall()
    {
        const QString credito = "SELECT FICHA, CREDITO FROM DESDIS ORDER BY FICHA";
        const QStringList before{"1|OR", "2|ES", "3|EX", "4|", "5|", "6|", "7|"};
        const QStringList after{"1|OR", "2|ES", "3|EX", "4|ES", "5|OR", "6|", "7|"};
        QCOMPARE(test::rows(fresh_->database, credito, {"FICHA", "CREDITO"}), before);
        {
            db::Transaction transaction(fresh_->database);
            db::Statement statement(transaction, "SELECT * FROM SPX_RO_IN13_TC18_ENT(2, '002', '09')");
            QStringList got;
            for (statement.execute(); statement.next();) {
                QStringList cells;
                for (const QString& column : kColumns) cells << test::cell(statement, column);
                got << cells.join('|');
            }
            statement.close();
            QCOMPARE(got, QStringList{"104|2024-04-05|1400|2024-04-01|0.00|200.00|0.00|0.00|0.00|0.00|0.00|200.00|Não"});
            transaction.commit();
        }
        QCOMPARE(test::rows(fresh_->database, credito, {"FICHA", "CREDITO"}), after);
    }

    void decrees_data()
    {
        QTest::addColumn<int>("entity");   // -1: the plain procedure
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("every decree, by date then number") << -1 << "" << "" << QStringList{k101, k102, k103, k104, k105};
        QTest::newRow("NULL binding is no filter") << -1 << QString() << QString() << QStringList{k101, k102, k103, k104, k105};
        // 105 changes only 002/01: absent; 104 keeps its changes of dotations 1 and 2.
        QTest::newRow("group 001") << -1 << "001" << ""
            << QStringList{k101, k102, k103, "104|2024-04-05|1400|2024-04-01|40.00|-20.00|0.00|0.00|40.00|0.00|0.00|0.00|Não"};
        QTest::newRow("code 02 alone") << -1 << "" << "02"
            << QStringList{"101|2024-02-10|1100|2024-02-01|0.00|0.00|0.00|0.00|0.00|100.00|0.00|0.00|Não",
                           "104|2024-04-05|1400|2024-04-01|0.00|-20.00|0.00|0.00|0.00|0.00|0.00|0.00|Não"};
        QTest::newRow("binding of nothing") << -1 << "009" << "" << QStringList{};
        // The entity restricts the sums; the decree and its law stay (103 is still a reallocation).
        QTest::newRow("entity 1") << 1 << "" << ""
            << QStringList{k101, k102, "103|2024-03-15|1000|2023-12-10|50.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|Sim",
                           "104|2024-04-05|1400|2024-04-01|40.00|-20.00|0.00|0.00|40.00|0.00|0.00|0.00|Não"};
        QTest::newRow("entity 2") << 2 << "" << ""
            << QStringList{"103|2024-03-15|1000|2023-12-10|0.00|0.00|0.00|0.00|0.00|50.00|0.00|0.00|Sim",
                           "104|2024-04-05|1400|2024-04-01|0.00|200.00|70.00|0.00|0.00|0.00|70.00|200.00|Não", k105};
        QTest::newRow("entity 2, group 001") << 2 << "001" << ""
            << QStringList{"103|2024-03-15|1000|2023-12-10|0.00|0.00|0.00|0.00|0.00|50.00|0.00|0.00|Sim"};
        QTest::newRow("entity without dotations") << 3 << "" << "" << QStringList{};
    }

    void decrees()
    {
        QFETCH(int, entity);
        QFETCH(QString, group);
        QFETCH(QString, code);
        QFETCH(QStringList, expected);

        QCOMPARE(test::procedureRows(fresh_->database, "SPX_RO_IN13_TC18", entity,
                                     {test::textOrNull(group), test::textOrNull(code)}, kColumns),
                 expected);
    }

    // The caller's condition on the reallocation mark leaves the others out.
    void withoutReallocations()
    {
        QCOMPARE(test::rows(fresh_->database, "SELECT * FROM SPX_RO_IN13_TC18('', '') WHERE OUT_REMANEJAMENTO = ?",
                            kColumns, {QString::fromUtf8("Não")}),
                 (QStringList{k101, k102, k104, k105}));
    }

private:
    std::unique_ptr<test::FreshDatabase> fresh_;
};

QTEST_GUILESS_MAIN(TestTc18)
#include "tst_tc18.moc"
