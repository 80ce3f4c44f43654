// The in-memory table: views, indexes, lookups, sums, calculated fields, field rules,
// the edit cycle.

#include <QtTest>

#include "table/DataError.h"
#include "table/MemTable.h"
#include "table/MonthLines.h"

using namespace velmar;
using velmar::test::money;
using velmar::test::monthLines;

using TableOp = std::function<void(MemTable&)>;
// Registering these std::function types lets them be stored in QTest data columns and fetched with
// QFETCH.
Q_DECLARE_METATYPE(TableOp)
Q_DECLARE_METATYPE(velmar::RowPredicate)

namespace {

// Walks the view in its own order, which depends on its filter and index.
QStringList names(const MemView& view)
{
    QStringList out;
    for (const RowRef& r : view) out << r.text("NOME");
    return out;
}

// Moves the table's cursor from first to eof, so the result follows whatever setFilter and
// setIndex last set.
QStringList cursorNames(MemTable& t)
{
    QStringList out;
    for (t.first(); !t.eof(); t.next()) out << t.text("NOME");
    return out;
}

// A table with every rule: required key, unique index, range, width, read-only with a
// default, a boolean default and a calculated field.
std::unique_ptr<MemTable> ruledTable()
{
    // The dataset name CdsTeste is what editRules expects every DataError to report.
    auto t = std::make_unique<MemTable>("CdsTeste");
    t->addField(FieldDef::string("COD", 4).setRequired());
    t->addField(FieldDef::string("NOME", 10));
    t->addField(FieldDef::smallInt("QTD").setRange(0, 100));
    t->addField(FieldDef::smallInt("PESO"));
    t->addField(FieldDef::currency("VALOR"));
    t->addField(FieldDef::date("DATA"));
    t->addField(FieldDef::boolean("ATIVO").setDefault(true));
    t->addField(FieldDef::string("CRIADO", 10).setReadOnly().setDefault("sistema"));
    // TOTAL is computed from VALOR times QTD, so the starting row shows 1.50 × 2 = 3.00 and cannot
    // be assigned.
    t->addCalculatedField(FieldDef::currency("TOTAL"),
                          [](const RowRef& r) { return FieldValue(r.currency("VALOR").mul(r.integer("QTD"))); });
    // The unique PK, together with the row A1 below, is what makes a second A1 a key violation.
    t->addIndex({.name = "PK", .fields = {"COD"}, .unique = true});
    t->appendRecord({{"COD", "A1"}, {"QTD", 2}, {"VALOR", money("1.50")}});
    return t;
}

}  // namespace

class TestMemTable : public QObject {
    Q_OBJECT

private slots:
    void views_data()
    {
        // A default-constructed RowPredicate keeps every row, and an empty index name keeps the
        // rows in insertion order; the sum is carried as text and parsed later.
        QTest::addColumn<RowPredicate>("filter");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("sum");

        const RowPredicate all;
        // This filter drops the MES 2 row and the GRUPO 4 row, so the sum loses 100 and comes to
        // 1234578.0001.
        const RowPredicate marchLines = [](const RowRef& r) { return r.integer("MES") == 3 && r.integer("GRUPO") < 4; };
        QTest::newRow("rows' own order") << all << QString() << QStringList{"Élcio", "ana", "Bruno", "ANA", "Total", "Ágata"}
                                         << "1234678.0001";
        // Under INDICE the MES 2 row comes first, then the three tied March GRUPO 1 rows in
        // insertion order, then GRUPO 3, then GRUPO 4.
        QTest::newRow("index, ties in insertion order")
            << all << "INDICE" << QStringList{"Bruno", "ana", "ANA", "Ágata", "Élcio", "Total"} << "1234678.0001";
        QTest::newRow("filter and index") << marchLines << "INDICE" << QStringList{"ana", "ANA", "Ágata", "Élcio"}
                                          << "1234578.0001";
        // The four GRUPO 1 rows keep insertion order, so descending reverses only the keys and
        // leaves the order of tied rows alone.
        QTest::newRow("descending index keeps ties in insertion order")
            << all << "GRUPO_DESC" << QStringList{"Total", "Élcio", "ana", "Bruno", "ANA", "Ágata"} << "1234678.0001";
        // Ágata sorts among the A names rather than after Z, and ana stays before ANA because that
        // is their insertion order.
        QTest::newRow("text index: accents in place, case-insensitive ties in insertion order")
            << all << "NOME" << QStringList{"Ágata", "ana", "ANA", "Bruno", "Élcio", "Total"} << "1234678.0001";
        QTest::newRow("null amounts count as zero")
            << RowPredicate([](const RowRef& r) { return r.isNull("EMPMES"); }) << QString() << QStringList{"Total"}
            << "0";
        QTest::newRow("nothing") << RowPredicate([](const RowRef&) { return false; }) << "INDICE" << QStringList{} << "0";
    }

    void views()
    {
        QFETCH(RowPredicate, filter);
        QFETCH(QString, index);
        QFETCH(QStringList, expected);
        QFETCH(QString, sum);
        auto t = monthLines();

        // The same filter and index are applied twice, once as a separate MemView and once to the
        // cursor, and both must agree.
        const MemView view = t->view(filter, index);
        QCOMPARE(names(view), expected);
        // toLatin1 is enough here, since the sums are plain digits and a dot.
        QCOMPARE(view.sum("EMPMES"), money(sum.toLatin1()));

        // The cursor follows the same filter and index.
        t->setFilter(filter);
        t->setIndex(index);
        QCOMPARE(cursorNames(*t), expected);
        QCOMPARE(t->sum("EMPMES"), money(sum.toLatin1()));
    }

    void viewsFollowChanges()
    {
        auto t = monthLines();
        // The view is live: appends, edits and removals below change what it yields without
        // building it again.
        const MemView march = t->view([](const RowRef& r) { return r.integer("MES") == 3; }, "INDICE");
        QCOMPARE(march.count(), 5);

        // GRUPO 0 puts the new row ahead of every other March row under INDICE, so it becomes
        // position 0.
        t->appendRecord({{"MES", 3}, {"GRUPO", 0}, {"NOME", "novo"}, {"EMPMES", money("1")}});
        QCOMPARE(march.at(0).text("NOME"), QString("novo"));

        // locate moves the cursor, so the following edit applies to the Total row.
        QVERIFY(t->locate({"NOME"}, {"Total"}));
        t->edit();
        t->setValue("MES", 2);   // leaves the view
        t->post();
        QVERIFY(!names(march).contains("Total"));

        // removeIf returns how many rows it removed: the four GRUPO 1 rows, the MES 2 one among
        // them.
        QCOMPARE(t->removeIf([](const RowRef& r) { return r.integer("GRUPO") == 1; }), 4);
        QCOMPARE(names(march), (QStringList{"novo", "Élcio"}));
        // Only the new row (1) and Élcio (10.10) remain in March, giving 11.10; Total was moved to
        // MES 2 and left the view.
        QCOMPARE(march.sum("EMPMES"), money("11.10"));
    }

    void indexTiesOnManyRows()
    {
        // Enough rows that an unstable sort would reorder equal keys.
        MemTable t("T");
        t.addField(FieldDef::integer("K"));
        t.addField(FieldDef::integer("SEQ"));
        t.addIndex({.name = "K", .fields = {"K"}});
        // (i × 7) % 3 cycles 0, 1, 2, so about 67 rows share each key and SEQ records the
        // insertion order.
        for (int i = 0; i < 200; ++i) t.appendRecord({{"K", (i * 7) % 3}, {"SEQ", i}});
        const MemView v = t.view({}, "K");
        for (int i = 1; i < v.count(); ++i) {
            const RowRef a = v.at(i - 1), b = v.at(i);
            // Each neighbouring pair must rise in K, or keep K and rise in SEQ.
            QVERIFY(a.integer("K") < b.integer("K") || (a.integer("K") == b.integer("K") && a.integer("SEQ") < b.integer("SEQ")));
        }
    }

    void lookups_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QList<FieldValue>>("keys");
        // An empty expected name means that neither find nor locate may succeed.
        QTest::addColumn<QString>("found");   // empty: none

        QTest::newRow("two fields, first in rows' order") << QStringList{"MES", "GRUPO"} << QList<FieldValue>{3, 1} << "ana";
        // Field names match regardless of case, and text keys are converted to the field's type
        // with blanks trimmed, so " 2 " finds LINHA 2.
        QTest::newRow("typed text keys converted") << QStringList{"mes", "Grupo", "LINHA"}
                                                   << QList<FieldValue>{"3", "4", " 2 "} << "Total";
        // The comma is taken as the decimal separator, so "1234567,89" equals the stored amount.
        QTest::newRow("money key typed with comma") << QStringList{"EMPMES"} << QList<FieldValue>{"1234567,89"} << "ANA";
        QTest::newRow("text matches exactly") << QStringList{"MES", "NOME"} << QList<FieldValue>{3, "ANA"} << "ANA";
        QTest::newRow("no accent folding") << QStringList{"NOME"} << QList<FieldValue>{"Agata"} << "";
        QTest::newRow("no match") << QStringList{"MES", "GRUPO"} << QList<FieldValue>{2, 4} << "";
        // A key wider than the 70-character field simply matches nothing and raises no error.
        QTest::newRow("key wider than the field") << QStringList{"NOME"} << QList<FieldValue>{QString(80, u'x')} << "";
        // A null key matches a null value: Total is the only row without an EMPMES.
        QTest::newRow("null key finds null value") << QStringList{"EMPMES"} << QList<FieldValue>{FieldValue()} << "Total";
    }

    void lookups()
    {
        QFETCH(QStringList, fields);
        QFETCH(QList<FieldValue>, keys);
        QFETCH(QString, found);
        auto t = monthLines();
        // The cursor is parked on the last March row under INDICE, Total, so a failed locate can
        // be told apart from one that moved.
        t->setFilter([](const RowRef& r) { return r.integer("MES") == 3; });
        t->setIndex("INDICE");
        t->last();
        const QString before = t->text("NOME");

        // find returns the row without moving the cursor; locate returns only whether it found one
        // and moves the cursor there.
        const std::optional<RowRef> row = t->find(fields, keys);
        QCOMPARE(row ? row->text("NOME") : QString(), found);
        QCOMPARE(t->locate(fields, keys), !found.isEmpty());
        QCOMPARE(t->text("NOME"), found.isEmpty() ? before : found);   // a failed locate keeps the cursor
    }

    void editRules_data()
    {
        using K = DataError::Kind;
        // Each op runs against a fresh ruledTable; kind -1 means no error is expected, and rows is
        // the stored count afterwards, hidden rows included.
        QTest::addColumn<TableOp>("op");
        QTest::addColumn<int>("kind");   // -1: no error
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("rows");   // stored rows afterwards

        auto insertWith = [](FieldAssignments values) {
            return TableOp([values](MemTable& t) { t.appendRecord(values); });
        };
        // Conceição has nine characters, within the width of 10, and 100 is the upper bound, which
        // is itself accepted.
        QTest::newRow("valid row") << insertWith({{"COD", "B2"}, {"NOME", "Conceição"}, {"QTD", 100}}) << -1 << "" << 2;
        QTest::newRow("set while browsing") << TableOp([](MemTable& t) { t.setValue("NOME", "x"); })
                                            << int(K::NotInEditMode) << "" << 1;
        QTest::newRow("post while browsing") << TableOp([](MemTable& t) { t.post(); }) << int(K::NotInEditMode) << "" << 1;
        // clear leaves no rows, so edit has nothing to work on and the count ends at 0.
        QTest::newRow("edit of an empty table") << TableOp([](MemTable& t) { t.clear(); t.edit(); })
                                                << int(K::EmptyTable) << "" << 0;
        QTest::newRow("delete in an empty view")
            << TableOp([](MemTable& t) { t.setFilter([](const RowRef&) { return false; }); t.remove(); })
            << int(K::EmptyTable) << "" << 1;
        QTest::newRow("required left empty") << insertWith({{"NOME", "x"}}) << int(K::RequiredValue) << "COD" << 1;
        // An empty text counts as no value for a required field.
        QTest::newRow("required given empty text") << insertWith({{"COD", ""}}) << int(K::RequiredValue) << "COD" << 1;
        QTest::newRow("read-only field") << insertWith({{"COD", "B2"}, {"CRIADO", "eu"}}) << int(K::ReadOnlyField)
                                         << "CRIADO" << 1;
        QTest::newRow("calculated field") << insertWith({{"COD", "B2"}, {"TOTAL", 1}}) << int(K::ReadOnlyField) << "TOTAL"
                                          << 1;
        QTest::newRow("repeated unique key") << insertWith({{"COD", "A1"}}) << int(K::KeyViolation) << "" << 1;
        QTest::newRow("own key on edit")
            << TableOp([](MemTable& t) { t.first(); t.edit(); t.setValue("COD", "A1"); t.post(); }) << -1 << "" << 1;
        QTest::newRow("above the field's range") << insertWith({{"COD", "B2"}, {"QTD", 101}}) << int(K::OutOfRange)
                                                 << "QTD" << 1;
        // PESO has no range of its own, yet 40000 does not fit a small integer and is reported as
        // out of range.
        QTest::newRow("beyond a short integer") << insertWith({{"COD", "B2"}, {"PESO", "40000"}}) << int(K::OutOfRange)
                                                << "PESO" << 1;
        // "Doze letras!" has 12 characters against a width of 10.
        QTest::newRow("text wider than the field") << insertWith({{"COD", "B2"}, {"NOME", "Doze letras!"}})
                                                   << int(K::TextTooLong) << "NOME" << 1;
        QTest::newRow("text that is not a number") << insertWith({{"COD", "B2"}, {"VALOR", "1,2,3"}})
                                                   << int(K::InvalidNumber) << "VALOR" << 1;
        // Currency keeps four decimals, and a fifth is refused rather than rounded.
        QTest::newRow("money beyond four decimals") << insertWith({{"COD", "B2"}, {"VALOR", "0,00001"}})
                                                    << int(K::InvalidNumber) << "VALOR" << 1;
        QTest::newRow("date that does not exist") << insertWith({{"COD", "B2"}, {"DATA", "31/02/2024"}})
                                                  << int(K::InvalidDate) << "DATA" << 1;
        QTest::newRow("boolean text") << insertWith({{"COD", "B2"}, {"ATIVO", "talvez"}}) << int(K::InvalidValue)
                                      << "ATIVO" << 1;
        QTest::newRow("control character") << insertWith({{"COD", "B2"}, {"NOME", "a\x01z"}}) << int(K::InvalidValue)
                                           << "NOME" << 1;
        QTest::newRow("unknown field") << insertWith({{"COD", "B2"}, {"XPTO", 1}}) << int(K::MissingField) << "XPTO" << 1;
        QTest::newRow("sum of text") << TableOp([](MemTable& t) { t.sum("NOME"); }) << int(K::InvalidUsage) << "" << 1;
        QTest::newRow("unknown index") << TableOp([](MemTable& t) { t.setIndex("XPTO"); }) << int(K::InvalidUsage) << ""
                                       << 1;
        // Lookup keys go through the same conversion as assignments, so a bad number fails with
        // the field named.
        QTest::newRow("lookup with a bad number") << TableOp([](MemTable& t) { t.find({"QTD"}, {"dois"}); })
                                                  << int(K::InvalidNumber) << "QTD" << 1;
    }

    void editRules()
    {
        QFETCH(TableOp, op);
        QFETCH(int, kind);
        QFETCH(QString, field);
        QFETCH(int, rows);
        auto t = ruledTable();
        try {
            // Reaching the next line means op did not throw, which is correct only when kind is
            // -1.
            op(*t);
            QCOMPARE(-1, kind);
        } catch (const DataError& e) {
            QCOMPARE(int(e.kind()), kind);
            QCOMPARE(e.field(), field);
            QCOMPARE(e.dataset(), QString("CdsTeste"));
            QVERIFY(!e.message().isEmpty());
        }
        // Whatever failed, the table is back in Browse with the rows it had; a rejected append
        // adds nothing.
        QCOMPARE(t->totalRowCount(), rows);
        QCOMPARE(t->state(), MemTable::State::Browse);
        // The original A1 row keeps its value, so no partial assignment reached the stored data.
        if (rows > 0) QCOMPARE(t->find({"COD"}, {"A1"})->currency("VALOR"), money("1.50"));   // the old row is intact
    }

    void outOfRangeCarriesTheRange()
    {
        auto t = ruledTable();
        t->append();
        try {
            // setText converts and checks the range at assignment time, not at post.
            t->setText("QTD", "101");
            QFAIL("no error");
        } catch (const DataError& e) {
            QCOMPARE(e.kind(), DataError::Kind::OutOfRange);
            // The error carries the offending value and both bounds as text, for the message shown
            // to the user.
            QCOMPARE(e.value(), QString("101"));
            QCOMPARE(e.minimum(), QString("0"));
            QCOMPARE(e.maximum(), QString("100"));
        }
        // The rejected assignment leaves the row in insert mode, so a valid value can follow at
        // once.
        t->setValue("QTD", 100);   // the failed assignment left the row editable
        QCOMPARE(t->integer("QTD"), 100);
    }

    void editCycle()
    {
        auto t = ruledTable();
        // New rows start from the defaults, even in read-only fields.
        t->append();
        // Read-only fields still receive their defaults on append, and COD stays null until it is
        // assigned.
        QCOMPARE(t->boolean("ATIVO"), true);
        QCOMPARE(t->text("CRIADO"), QString("sistema"));
        QVERIFY(t->currentValues().isNull("COD"));
        t->cancel();
        QCOMPARE(t->totalRowCount(), 1);

        // A new row in which nothing was assigned disappears when the cursor moves on.
        t->append();
        // A new row that had nothing assigned is dropped when the cursor moves, instead of failing
        // the required COD check.
        t->first();
        QCOMPARE(t->totalRowCount(), 1);
        QCOMPARE(t->state(), MemTable::State::Browse);

        // Edit then cancel restores; the pending values are what the row shows meanwhile.
        t->first();
        t->edit();
        t->setText("VALOR", "9,99");
        QCOMPARE(t->currency("VALOR"), money("9.99"));
        // The cursor accessors show the pending 9.99, while current() still reads the stored 1.50.
        QCOMPARE(t->current().currency("VALOR"), money("1.50"));
        // TOTAL is computed over the pending values: 9.99 × 2 = 19.98.
        QCOMPARE(t->currency("TOTAL"), money("19.98"));   // calculated over the pending values
        t->cancel();
        QCOMPARE(t->currency("VALOR"), money("1.50"));

        // A changed row is posted when the cursor moves on.
        t->edit();
        t->setValue("NOME", "Mudou");
        // Moving the cursor posts the edited row, the same way a post call would.
        t->next();
        QCOMPARE(t->find({"COD"}, {"A1"})->text("NOME"), QString("Mudou"));

        // Insert goes before the current row; delete moves to the row that followed.
        t->appendRecord({{"COD", "C3"}});
        QVERIFY(t->locate({"COD"}, {"C3"}));
        // The C3 row was appended at the end, and insert places the new row just before it, giving
        // the order A1, B2, C3.
        t->insert();
        t->setValue("COD", "B2");
        t->post();
        QCOMPARE(t->text("COD"), QString("B2"));
        QStringList order;
        for (const RowRef& r : t->allRows()) order << r.text("COD");
        QCOMPARE(order, (QStringList{"A1", "B2", "C3"}));
        // Removing B2 moves the cursor to the row that followed it, C3.
        t->remove();
        QCOMPARE(t->text("COD"), QString("C3"));
        t->remove();
        QCOMPARE(t->text("COD"), QString("A1"));   // the last row went: the one before it
        t->remove();
        QVERIFY(t->isEmpty());
        // In an empty table the cursor is both bof and eof.
        QVERIFY(t->eof() && t->bof());
        QVERIFY(t->value("COD").isNull());   // reading an empty table gives nulls
    }

    void calculatedFields()
    {
        auto t = monthLines();
        // COMISSAO is EMPMES × 0.1, so ANA gives 123456.789, Bruno 10 and Élcio 1.01; Total,
        // having no amount, does not reach 1.
        t->addCalculatedField(FieldDef::currency("COMISSAO"), [](const RowRef& r) {
            return FieldValue(r.currency("EMPMES").mul(money("0.1")));
        });
        t->addCalculatedField(FieldDef::string("ROTULO", 80), [](const RowRef& r) {
            // displayText applies the display format, so 1234567.89 becomes 1.234.567,89, while
            // the null amount of Total gives an empty text, hence "Total ()".
            return FieldValue(r.text("NOME") + " (" + r.displayText("EMPMES") + ")");
        });
        // Calculated fields can be indexed, filtered on, summed and looked up like stored ones.
        t->addIndex({.name = "COMISSAO", .fields = {"COMISSAO"}, .descending = true});

        const MemView big = t->view([](const RowRef& r) { return r.currency("COMISSAO") >= money("1"); }, "COMISSAO");
        QCOMPARE(names(big), (QStringList{"ANA", "Bruno", "Élcio"}));
        QCOMPARE(big.sum("COMISSAO"), money("123456.789") + money("10") + money("1.01"));
        QCOMPARE(t->find({"NOME"}, {"ANA"})->text("ROTULO"), QString("ANA (1.234.567,89)"));
        QCOMPARE(t->find({"ROTULO"}, {"Total ()"})->integer("GRUPO"), 4);

        // A later change of a stored field shows at once in the calculated ones.
        QVERIFY(t->locate({"NOME"}, {"Bruno"}));
        t->edit();
        t->setValue("EMPMES", money("5"));
        t->post();
        // Bruno's new amount of 5 gives a commission of 0.5, below 1, so it leaves the live view.
        QCOMPARE(names(big), (QStringList{"ANA", "Élcio"}));
    }

    void cursorFollowsItsRow()
    {
        auto t = monthLines();
        QVERIFY(t->locate({"NOME"}, {"Bruno"}));
        // Changing the index keeps the cursor on its row; Bruno, the only MES 2 row, moves to
        // position 0.
        t->setIndex("INDICE");
        QCOMPARE(t->position(), 0);
        QCOMPARE(t->text("NOME"), QString("Bruno"));
        // Descending by EMPMES puts ANA (1234567.89) before Bruno (100), so Bruno moves to
        // position 1.
        t->setOrder({"EMPMES"}, true);
        QCOMPARE(t->text("NOME"), QString("Bruno"));
        QCOMPARE(t->position(), 1);

        // Filtered out, the cursor stays at the same place in the view.
        t->setFilter([](const RowRef& r) { return r.text("NOME") != "Bruno"; });
        QCOMPARE(t->position(), 1);
        QCOMPARE(t->text("NOME"), QString("Élcio"));

        t->last();
        // last() sets eof here, and prior() clears it again, landing one row before the final row.
        QVERIFY(t->eof());
        t->prior();
        QVERIFY(!t->eof());
        QCOMPARE(t->position(), t->recordCount() - 2);
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestMemTable)
#include "tst_memtable.moc"
