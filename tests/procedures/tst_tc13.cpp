// Stock inventory (SPX_RO_IN13_TC13 and its entity variant) on hand-made movements; the
// expected rows are worked out by hand below.

#include <QtTest>

#include "ProcedureTestSupport.h"

using namespace velmar;

namespace {

// Window 01.01.2024 - 31.03.2024. Movements R1 (10.01, in the window), R2 (10.02), R3 (20.12.2023,
// before), R4 (28.12.2023 but paid 05.01.2024: in the window by DTPAG), R5 (02.04, after).
const char* const kMovements = R"(
INSERT INTO REQUI (REQUI, DATAE, DTPAG, TIPO) VALUES (1, '2024-01-10', NULL, 'E');
INSERT INTO REQUI (REQUI, DATAE, DTPAG, TIPO) VALUES (2, '2024-02-10', NULL, 'S');
INSERT INTO REQUI (REQUI, DATAE, DTPAG, TIPO) VALUES (3, '2023-12-20', NULL, 'E');
INSERT INTO REQUI (REQUI, DATAE, DTPAG, TIPO) VALUES (4, '2023-12-28', '2024-01-05', 'E');
INSERT INTO REQUI (REQUI, DATAE, DTPAG, TIPO) VALUES (5, '2024-04-02', NULL, 'E');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P01', 'ARROZ', 'KG');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P02', 'CANETA', 'UN');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P03', 'DETERGENTE', 'L');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P04', 'FEIJÃO', 'KG');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P05', 'GRAMPO', 'CX');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P06', 'LÁPIS', 'UN');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P07', 'PAPEL A4', 'RESMA');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P08', 'TONER', 'UN');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P09', 'CAFÉ', 'KG');
-- P01: in 10 for 100, out 4 for 40: 6 left at 10.00 = 60.00.
INSERT INTO ICADREQ (PKITEM, REQUI, CADPRO, QUAN1, QUAN2, VATO1, VATO2, DESTINO, EMPRESA) VALUES (1, 1, 'P01', 10, 0, 100, 0, '001', 1);
INSERT INTO ICADREQ (PKITEM, REQUI, CADPRO, QUAN1, QUAN2, VATO1, VATO2, DESTINO, EMPRESA) VALUES (2, 2, 'P01', 0, 4, 0, 40, '001', 1);
-- P02: only before the window: absent.
INSERT INTO ICADREQ (PKITEM, REQUI, CADPRO, QUAN1, QUAN2, VATO1, VATO2, DESTINO, EMPRESA) VALUES (3, 3, 'P02', 50, 0, 25, 0, '001', 1);
-- P03: exits only, 5 for 50: -5 at the exit cost 10.00 = -50.00.
INSERT INTO ICADREQ (PKITEM, REQUI, CADPRO, QUAN1, QUAN2, VATO1, VATO2, DESTINO, EMPRESA) VALUES (4, 2, 'P03', 0, 5, 0, 50, '001', 1);
-- P04: in 5, out 5: nothing in stock, absent.
INSERT INTO ICADREQ (PKITEM, REQUI, CADPRO, QUAN1, QUAN2, VATO1, VATO2, DESTINO, EMPRESA) VALUES (5, 1, 'P04', 5, 0, 40, 0, '001', 1);
INSERT INTO ICADREQ (PKITEM, REQUI, CADPRO, QUAN1, QUAN2, VATO1, VATO2, DESTINO, EMPRESA) VALUES (6, 2, 'P04', 0, 5, 0, 40, '001', 1);
-- P05: a negative entry and no exit: -3, unit value 0, value in stock = value in = -30.00.
INSERT INTO ICADREQ (PKITEM, REQUI, CADPRO, QUAN1, QUAN2, VATO1, VATO2, DESTINO, EMPRESA) VALUES (7, 1, 'P05', -3, 0, -30, 0, '001', 1);
-- P06: entry dated before the window but paid inside it: 20 at 0.50 = 10.00.
INSERT INTO ICADREQ (PKITEM, REQUI, CADPRO, QUAN1, QUAN2, VATO1, VATO2, DESTINO, EMPRESA) VALUES (8, 4, 'P06', 20, 0, 10, 0, '001', 1);
-- P07 (entity 2, destination 002): in 3 for 10, out 1: unit 3.3333, exits revalued at it,
-- 10 - 3.3333 = 6.6667 in stock.
INSERT INTO ICADREQ (PKITEM, REQUI, CADPRO, QUAN1, QUAN2, VATO1, VATO2, DESTINO, EMPRESA) VALUES (9, 1, 'P07', 3, 0, 10, 0, '002', 2);
INSERT INTO ICADREQ (PKITEM, REQUI, CADPRO, QUAN1, QUAN2, VATO1, VATO2, DESTINO, EMPRESA) VALUES (10, 2, 'P07', 0, 1, 0, 3.33, '002', 2);
-- P08: only after the window: absent. P09: no movement at all: absent.
INSERT INTO ICADREQ (PKITEM, REQUI, CADPRO, QUAN1, QUAN2, VATO1, VATO2, DESTINO, EMPRESA) VALUES (11, 5, 'P08', 1, 0, 300, 0, '001', 1);
)";

// Each row reads code|description|unit|quantity in stock|unit value|value in stock. P01 keeps 10 -
// 4 = 6 at 100 / 10 = 10.00.
const QString kP01 = "P01|ARROZ|KG|6.00|10.00|60.00";
const QString kP03 = "P03|DETERGENTE|L|-5.00|10.00|-50.00";
const QString kP05 = "P05|GRAMPO|CX|-3.00|0.00|-30.00";
const QString kP06 = "P06|LÁPIS|UN|20.00|0.50|10.00";
// The unit value is 10 / 3 = 3.3333, shown as 3.33. The stock value is 10 - 3.3333 = 6.67, not 2 ×
// 3.33 = 6.66, so the value is not the rounded unit times the quantity.
const QString kP07 = "P07|PAPEL A4|RESMA|2.00|3.33|6.67";

// The expected row strings join these six columns with | in this order.
const QStringList kColumns{"OUT_CODIGO", "OUT_DESCRICAO", "OUT_UNIDMEDIDA", "OUT_QTSALDOATUAL",
                           "OUT_VLUNITARIO", "OUT_VLSALDOATUAL"};

}  // namespace

// Queries the inventory procedures over one database of movements, built once and never changed by
// any slot, so the rows may run in any order.
class TestTc13 : public QObject {
    Q_OBJECT

private slots:
    // All movements are loaded once here, and every row of inventory reads the same data.
    void initTestCase()
    {
        fresh_ = std::make_unique<test::FreshDatabase>();
        test::installProcedures(fresh_->database);
        test::runScript(fresh_->database, kMovements);
    }

    // Each row gives an entity (-1 for the plain procedure), a destination, a window start and end
    // as dd.mm.yyyy text, and the rows expected in code order.
    void inventory_data()
    {
        QTest::addColumn<int>("entity");   // -1: the plain procedure
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("expected");

        const QStringList all{kP01, kP03, kP05, kP06, kP07};
        QTest::newRow("window, every destination") << -1 << "" << "01.01.2024" << "31.03.2024" << all;
        // A null QString is sent as SQL NULL (see inventory). It is expected to select the same
        // rows as the empty string above.
        QTest::newRow("NULL destination is no filter") << -1 << QString() << "01.01.2024" << "31.03.2024" << all;
        QTest::newRow("destination 001") << -1 << "001" << "01.01.2024" << "31.03.2024"
                                         << QStringList{kP01, kP03, kP05, kP06};
        QTest::newRow("destination 002") << -1 << "002" << "01.01.2024" << "31.03.2024" << QStringList{kP07};
        // A one-day window sees only requisition 2, which holds only exits, so every quantity is
        // negative. P04 shows up here at 40 / 5 = 8.00 although it nets to zero over the full
        // window. P07 takes its unit value 3.33 from its exit alone.
        QTest::newRow("bounds inclusive: only 10.02") << -1 << "" << "10.02.2024" << "10.02.2024"
            << QStringList{"P01|ARROZ|KG|-4.00|10.00|-40.00", kP03, "P04|FEIJÃO|KG|-5.00|8.00|-40.00",
                           "P07|PAPEL A4|RESMA|-1.00|3.33|-3.33"};
        // No requisition falls in June, so no product appears, not even with a zero balance.
        QTest::newRow("empty window") << -1 << "" << "01.06.2024" << "30.06.2024" << QStringList{};
        QTest::newRow("entity 1") << 1 << "" << "01.01.2024" << "31.03.2024" << QStringList{kP01, kP03, kP05, kP06};
        QTest::newRow("entity 2") << 2 << "" << "01.01.2024" << "31.03.2024" << QStringList{kP07};
        // The entity and destination filters apply together: P07 is entity 2 but destination 002,
        // so nothing is left.
        QTest::newRow("entity 2, destination 001") << 2 << "001" << "01.01.2024" << "31.03.2024" << QStringList{};
    }

    // The entity must be non-negative to reach the _ENT variant, where it comes first in the
    // argument list. The dates go as text in the dd.mm.yyyy form of the data rows.
    void inventory()
    {
        QFETCH(int, entity);
        QFETCH(QString, destino);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, expected);

        // This keeps a null QString apart from an empty one, so the "" row and the QString() row
        // test different inputs.
        const db::Value dest = destino.isNull() ? db::Value() : db::Value(destino);
        const QStringList got = entity < 0
            ? test::rows(fresh_->database, "SELECT * FROM SPX_RO_IN13_TC13(?, ?, ?)", kColumns, {dest, start, end})
            : test::rows(fresh_->database, "SELECT * FROM SPX_RO_IN13_TC13_ENT(?, ?, ?, ?)", kColumns,
                         {std::int64_t(entity), dest, start, end});
        QCOMPARE(got, expected);
    }

private:
    // This owns the shared database for the whole run; it is created in initTestCase.
    std::unique_ptr<test::FreshDatabase> fresh_;
};

// The test runs without a GUI, and the moc include serves the Q_OBJECT class declared in this
// file.
QTEST_GUILESS_MAIN(TestTc13)
#include "tst_tc13.moc"
