// Permanent-asset accounts per entity (SPX_RO_IN13_TC23 and its entity variant) on a
// hand-made court ledger; the expected rows are worked out by hand below.

#include <QtTest>

#include "ProcedureTestSupport.h"

using namespace velmar;

namespace {

// Permanent ("P") accounts beginning with 1: 123110101 and 123110201 (123100000 has no
// entries). 123110301 is financial ("F") and 211110101 does not begin with 1: never listed.
// Entries (entity, kind, debit, credit, binding):
//   123110101  1: kind 0 D 1000, kind 1 C 100 (opening 900), kind 5 D 300, kind 10 D 50 (001/02),
//                 kind 7 C 20, kind 32 C 30                 -> 900 | 300 50 | 20 30 | 1200
//              2: kind 2 D 200 (002/01): opening only      -> 200 | 0 0 | 0 0 | 200
//              9: kind 0 D 7: no such entity, never listed
//   123110201  1: kind 6 D 40 and C 40 (moved, back to 0)  -> 0 | 40 0 | 40 0 | 0
//              2: kind 32 D 80, kind 10 C 10 (002/01)      -> 0 | 0 80 | 0 10 | 70
//   Every other entry is 001/01. Entity 3 has no entries.
const char* const kLedger = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA');
INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CÂMARA');
INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'FUNDO DE SAÚDE');
INSERT INTO CONPLA_TCE (BALCO, TITCO, IDENTIFICADOR_SUP_FINAN) VALUES ('123100000', 'Bens Móveis', 'P');
INSERT INTO CONPLA_TCE (BALCO, TITCO, IDENTIFICADOR_SUP_FINAN) VALUES ('123110201', 'Veículos', 'P');
INSERT INTO CONPLA_TCE (BALCO, TITCO, IDENTIFICADOR_SUP_FINAN) VALUES ('123110101', 'Máquinas', 'P');
INSERT INTO CONPLA_TCE (BALCO, TITCO, IDENTIFICADOR_SUP_FINAN) VALUES ('123110301', 'Móveis', 'F');
INSERT INTO CONPLA_TCE (BALCO, TITCO, IDENTIFICADOR_SUP_FINAN) VALUES ('211110101', 'Fornecedores', 'P');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (1, 1, '123110101', 1000, 0, 0, '001', '01');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (2, 1, '123110101', 0, 100, 1, '001', '01');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (3, 1, '123110101', 300, 0, 5, '001', '01');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (4, 1, '123110101', 50, 0, 10, '001', '02');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (5, 1, '123110101', 0, 20, 7, '001', '01');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (6, 1, '123110101', 0, 30, 32, '001', '01');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (7, 2, '123110101', 200, 0, 2, '002', '01');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (8, 9, '123110101', 7, 0, 0, '001', '01');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (9, 2, '123110201', 80, 0, 32, '002', '01');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (10, 2, '123110201', 0, 10, 10, '002', '01');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (11, 1, '123110201', 40, 0, 6, '001', '01');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (12, 1, '123110201', 0, 40, 6, '001', '01');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (13, 1, '123110301', 99, 0, 0, '001', '01');
INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DEBIT, CREDI, IE, VINGRUPO, VINCODIGO) VALUES (14, 1, '211110101', 0, 50, 0, '001', '01');
)";

// OUT_CONTA joins the account, its title and the entity's name, as the constants below show.
const QStringList kColumns{"OUT_BALCO", "OUT_TITCO", "OUT_CONTA", "OUT_SALDO_ANTERIOR", "OUT_INSCRICAO_RESULTANTE",
                           "OUT_INSCRICAO_INDEPENDENTE", "OUT_BAIXA_RESULTANTE", "OUT_BAIXA_INDEPENDENTE",
                           "OUT_SALDO_ATUAL"};

// Entity 1: opening 1000 - 100 = 900 (kinds 0 and 1). Resulting inscription 300 (kind 5 debit),
// independent inscription 50 (kind 10 debit), resulting write-off 20 (kind 7 credit) and
// independent write-off 30 (kind 32 credit). Current 900 + 300 + 50 - 20 - 30 = 1200. Entity 9's 7
// has no TABEMPRESA row and is never counted.
const QString kMaquinas1 = "123110101|Máquinas|123110101 - Máquinas - PREFEITURA|900.00|300.00|50.00|20.00|30.00|1200.00";
// Entity 2's kind 2 debit counts only toward the opening, so opening and current are both 200.
const QString kMaquinas2 = "123110101|Máquinas|123110101 - Máquinas - CÂMARA|200.00|0.00|0.00|0.00|0.00|200.00";
// The kind 6 debit and credit of 40 appear as resulting inscription and write-off. The current
// balance is 0, yet the row is listed because it moved.
const QString kVeiculos1 = "123110201|Veículos|123110201 - Veículos - PREFEITURA|0.00|40.00|0.00|40.00|0.00|0.00";
// The kind 32 debit of 80 is an independent inscription and the kind 10 credit of 10 an
// independent write-off, so 0 + 80 - 10 = 70.
const QString kVeiculos2 = "123110201|Veículos|123110201 - Veículos - CÂMARA|0.00|0.00|80.00|0.00|10.00|70.00";

}  // namespace

// Every data row reads the single ledger that initTestCase loads into fresh_.
class TestTc23 : public QObject {
    Q_OBJECT

private slots:
    // Builds the database, installs the procedures and then loads the ledger, once for all rows.
    void initTestCase()
    {
        fresh_ = std::make_unique<test::FreshDatabase>();
        test::installProcedures(fresh_->database);
        test::runScript(fresh_->database, kLedger);
    }

    // The expected rows run in account order, and within an account entity 1 comes before entity
    // 2.
    void accounts_data()
    {
        QTest::addColumn<int>("entity");   // -1: the plain procedure
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("expected");

        // 123100000 has no entries, 123110301 is "F" and 211110101 does not begin with 1, so only
        // the two accounts remain, each split by entity.
        QTest::newRow("two entities, two rows per account") << -1 << "" << ""
            << QStringList{kMaquinas1, kMaquinas2, kVeiculos1, kVeiculos2};
        // The entity variant keeps only that entity's rows, with the same sums as in the plain
        // call.
        QTest::newRow("entity 1") << 1 << "" << "" << QStringList{kMaquinas1, kVeiculos1};
        QTest::newRow("entity 2") << 2 << "" << "" << QStringList{kMaquinas2, kVeiculos2};
        // Entity 3 exists in TABEMPRESA but has no entries, so nothing is listed.
        QTest::newRow("entity without entries") << 3 << "" << "" << QStringList{};
        // Only entry 4 (kind 10 debit 50) is 001/02: opening 0, independent inscription 50,
        // current 50.
        QTest::newRow("group 001 code 02") << -1 << "001" << "02"
            << QStringList{"123110101|Máquinas|123110101 - Máquinas - PREFEITURA|0.00|0.00|50.00|0.00|0.00|50.00"};
        // Every 002 entry belongs to entity 2, so the result equals the entity 2 row.
        QTest::newRow("group 002") << -1 << "002" << "" << QStringList{kMaquinas2, kVeiculos2};
        // Entity and binding filters combine: entity 1 has no 002 entries, so nothing is listed.
        QTest::newRow("entity 1, group 002") << 1 << "002" << "" << QStringList{};
    }

    // Entity -1 calls SPX_RO_IN13_TC23 itself; any other value calls its entity variant with that
    // entity.
    void accounts()
    {
        QFETCH(int, entity);
        QFETCH(QString, group);
        QFETCH(QString, code);
        QFETCH(QStringList, expected);
        QCOMPARE(test::procedureRows(fresh_->database, "SPX_RO_IN13_TC23", entity,
                                     {test::textOrNull(group), test::textOrNull(code)}, kColumns),
                 expected);
    }

private:
    // Created once in initTestCase and shared by every data row.
    std::unique_ptr<test::FreshDatabase> fresh_;
};

// Runs the tests without a GUI application; the moc include supplies the slot metadata for
// Q_OBJECT.
QTEST_GUILESS_MAIN(TestTc23)
#include "tst_tc23.moc"
