// Agreement funds not transferred (SPX_RO_IN13_TC38 and its entity variant) on hand-made
// agreements; the expected rows are worked out by hand below.

#include <QtTest>

#include "ProcedureTestSupport.h"

using namespace velmar;

namespace {

// Agreements (number, binding, kind, entity, value):
//   1  001/20  5  entity 1  1000  collected 300 (176x) + 100 (247x); 999 under 1112 does not
//                                 count -> 600. Four classifications: the first three shown,
//                                 each cut to 16 characters (1032.01 -> 1032).
//   2  001/21  4  entity 1   500  no dotation, nothing collected -> 500
//   7  001/21  7  entity 1    50  same binding as 2, listed after it -> 50
//   3  002/30  4  entity 2   800  collected 800: fully received, absent
//   4  002/31  6  entity 2   300  collected 200 (entity 2) + 150 (entity 1): in excess -> -50;
//                                 a NULL classification comes first and prints nothing
//   5  001/22  1  entity 1   100  granted, not received: never listed
//   8  003/40  7  entity 1  0.30  collected 0.10 + 0.20: exactly nothing left, absent
const char* const kAgreements = R"(
INSERT INTO DESFOR (CODIF, NOME) VALUES (10, 'MINISTÉRIO DA SAÚDE');
INSERT INTO DESFOR (CODIF, NOME) VALUES (11, 'GOVERNO DO ESTADO');
INSERT INTO CADCONV (CODCONV, VINGRUPO, VINCODIGO, ESPECIF, CODIF, VALOR, TIPO, EMPRESA) VALUES (7, '001', '21', 'Segundo ônibus', 10, 50, '7', 1);
INSERT INTO CADCONV (CODCONV, VINGRUPO, VINCODIGO, ESPECIF, CODIF, VALOR, TIPO, EMPRESA) VALUES (1, '001', '20', 'Praça', 11, 1000, '5', 1);
INSERT INTO CADCONV (CODCONV, VINGRUPO, VINCODIGO, ESPECIF, CODIF, VALOR, TIPO, EMPRESA) VALUES (2, '001', '21', 'Ônibus escolar', 10, 500, '4', 1);
INSERT INTO CADCONV (CODCONV, VINGRUPO, VINCODIGO, ESPECIF, CODIF, VALOR, TIPO, EMPRESA) VALUES (3, '002', '30', 'Equipamentos', 10, 800, '4', 2);
INSERT INTO CADCONV (CODCONV, VINGRUPO, VINCODIGO, ESPECIF, CODIF, VALOR, TIPO, EMPRESA) VALUES (4, '002', '31', 'Ambulância', 99, 300, '6', 2);
INSERT INTO CADCONV (CODCONV, VINGRUPO, VINCODIGO, ESPECIF, CODIF, VALOR, TIPO, EMPRESA) VALUES (5, '001', '22', 'Concedido', 11, 100, '1', 1);
INSERT INTO CADCONV (CODCONV, VINGRUPO, VINCODIGO, ESPECIF, CODIF, VALOR, TIPO, EMPRESA) VALUES (8, '003', '40', 'Centavos', 11, 0.30, '7', 1);
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, VINGRUPO, VINCODIGO) VALUES (1, 1, '27.812.0050.2001', '001', '20');
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, VINGRUPO, VINCODIGO) VALUES (2, 1, '15.451.0040.1031', '001', '20');
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, VINGRUPO, VINCODIGO) VALUES (3, 1, '15.451.0040.1031', '001', '20');
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, VINGRUPO, VINCODIGO) VALUES (4, 2, '15.451.0040.1032.01', '001', '20');
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, VINGRUPO, VINCODIGO) VALUES (5, 1, '15.452.0040.1033', '001', '20');
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, VINGRUPO, VINCODIGO) VALUES (6, 2, NULL, '002', '31');
INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, VINGRUPO, VINCODIGO) VALUES (7, 2, '10.302.0021.1020', '002', '31');
INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, VINGRUPO, VINCODIGO) VALUES (1, '1761.01.00.00', 1, '001', '20');
INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, VINGRUPO, VINCODIGO) VALUES (2, '2471.01.00.00', 1, '001', '20');
INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, VINGRUPO, VINCODIGO) VALUES (3, '1112.02.00.00', 1, '001', '20');
INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, VINGRUPO, VINCODIGO) VALUES (4, '1762.00.00.00', 2, '002', '30');
INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, VINGRUPO, VINCODIGO) VALUES (5, '1763.00.00.00', 2, '002', '31');
INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, VINGRUPO, VINCODIGO) VALUES (6, '1763.00.00.00', 1, '002', '31');
INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, VINGRUPO, VINCODIGO) VALUES (7, '1764.00.00.00', 1, '003', '40');
INSERT INTO RECEIT (PKREC, FICHA, VAREC) VALUES (1, 1, 300);
INSERT INTO RECEIT (PKREC, FICHA, VAREC) VALUES (2, 2, 100);
INSERT INTO RECEIT (PKREC, FICHA, VAREC) VALUES (3, 3, 999);
INSERT INTO RECEIT (PKREC, FICHA, VAREC) VALUES (4, 4, 800);
INSERT INTO RECEIT (PKREC, FICHA, VAREC) VALUES (5, 5, 200);
INSERT INTO RECEIT (PKREC, FICHA, VAREC) VALUES (6, 6, 150);
INSERT INTO RECEIT (PKREC, FICHA, VAREC) VALUES (7, 7, 0.10);
INSERT INTO RECEIT (PKREC, FICHA, VAREC) VALUES (8, 7, 0.20);
)";

// Six columns per agreement; their cells, joined by '|', form the expected strings below.
const QStringList kColumns{"OUT_FUNCIONAL", "OUT_OBJETO", "OUT_ENTERESPONSAVEL", "OUT_VLCONVENIO",
                           "OUT_VLARRECADADO", "OUT_VLNAOREPASSADO"};

// Dotations 1 to 5 give four distinct classifications: 1031 twice counts once, and 1032.01 is cut
// to 16 characters. The first three, sorted, are joined by ", ". Collected 300 (1761) + 100 (2471)
// = 400, while 999 under 1112 is left out. 1000 - 400 = 600. The grantor is CODIF 11.
const QString kPraca = "15.451.0040.1031, 15.451.0040.1032, 15.452.0040.1033|Praça|GOVERNO DO ESTADO|1000.00|400.00|600.00";
// Binding 001/21 has no dotation, so the functional column holds a fixed text with the binding
// written as group-code. Nothing was collected, so the full 500 is owed.
const QString kOnibus = "001-21 - Não Existe Nenhuma Dotação Vinculada|Ônibus escolar|MINISTÉRIO DA SAÚDE|500.00|0.00|500.00";
// It shares binding 001/21 with agreement 2 and follows it, although its row was inserted first.
// The expected rows run by binding and then by agreement number.
const QString kOnibus2 = "001-21 - Não Existe Nenhuma Dotação Vinculada|Segundo ônibus|MINISTÉRIO DA SAÚDE|50.00|0.00|50.00";
// CODIF 99 has no DESFOR row, so the responsible entity is empty. Dotation 6's NULL classification
// prints nothing, leaving 10.302.0021.1020. Collected 200 + 150 = 350, and 300 - 350 = -50: a
// negative balance is still listed.
const QString kAmbulancia = "10.302.0021.1020|Ambulância||300.00|350.00|-50.00";

}  // namespace

// Every data row of agreements reads the one set of agreements that initTestCase loads.
class TestTc38 : public QObject {
    Q_OBJECT

private slots:
    // Database, then procedures, then the agreements script, once before all rows.
    void initTestCase()
    {
        fresh_ = std::make_unique<test::FreshDatabase>();
        test::installProcedures(fresh_->database);
        test::runScript(fresh_->database, kAgreements);
    }

    // Entity -1 selects the plain procedure; group and code are sent as text or NULL through
    // textOrNull.
    void agreements_data()
    {
        QTest::addColumn<int>("entity");   // -1: the plain procedure
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("expected");

        // Agreement 3 (800 - 800), 5 (kind 1) and 8 (0.30 - 0.30) are absent, leaving four rows.
        QTest::newRow("every agreement received") << -1 << "" << "" << QStringList{kPraca, kOnibus, kOnibus2, kAmbulancia};
        // A null QString must filter exactly like an empty string.
        QTest::newRow("NULL binding is no filter") << -1 << QString() << QString()
                                                   << QStringList{kPraca, kOnibus, kOnibus2, kAmbulancia};
        // Agreement 3 is the other 002 agreement, but it is fully received, so only the ambulance
        // remains.
        QTest::newRow("group 002") << -1 << "002" << "" << QStringList{kAmbulancia};
        // The code filter alone keeps both agreements bound to 001/21.
        QTest::newRow("code 21 alone") << -1 << "" << "21" << QStringList{kOnibus, kOnibus2};
        // Entity 1: its own dotations (1031, 1033, 2001) and revenue only.
        QTest::newRow("entity 1") << 1 << "" << ""
            << QStringList{"15.451.0040.1031, 15.452.0040.1033, 27.812.0050.2001|Praça|GOVERNO DO ESTADO|1000.00|400.00|600.00",
                           kOnibus, kOnibus2};
        // Entity 2: the 150 collected by entity 1 does not count.
        QTest::newRow("entity 2") << 2 << "" << "" << QStringList{"10.302.0021.1020|Ambulância||300.00|200.00|100.00"};
        // Entity 2 has no agreement under group 001, so the result is empty.
        QTest::newRow("entity 2, group 001") << 2 << "001" << "" << QStringList{};
    }

    // Entity -1 calls SPX_RO_IN13_TC38 itself; other values call its entity variant.
    void agreements()
    {
        QFETCH(int, entity);
        QFETCH(QString, group);
        QFETCH(QString, code);
        QFETCH(QStringList, expected);
        QCOMPARE(test::procedureRows(fresh_->database, "SPX_RO_IN13_TC38", entity,
                                     {test::textOrNull(group), test::textOrNull(code)}, kColumns),
                 expected);
    }

private:
    // Created once in initTestCase and shared by every data row.
    std::unique_ptr<test::FreshDatabase> fresh_;
};

// Runs the tests without a GUI application; the moc include supplies the slot metadata for
// Q_OBJECT.
QTEST_GUILESS_MAIN(TestTc38)
#include "tst_tc38.moc"
