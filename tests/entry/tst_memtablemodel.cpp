// The grid model over an in-memory table: columns, display and edit texts, fonts, editing
// through the grid, inserted rows and ordering by a column.

#include <QtTest>

#include "entry/MemTableModel.h"
#include "table/DataError.h"
#include "table/MemTable.h"

using namespace velmar;

namespace {

Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

// Month lines as the annex files keep them; rows 2/4 and 3/6 tie on the index keys.
std::unique_ptr<MemTable> monthLines()
{
    auto t = std::make_unique<MemTable>("ROX9");
    t->addField(FieldDef::smallInt("MES"));
    t->addField(FieldDef::integer("GRUPO"));
    t->addField(FieldDef::integer("LINHA"));
    t->addField(FieldDef::string("NOME", 70));
    t->addField(FieldDef::currency("EMPMES").setDisplayFormat("#,0.00;-#,0.00"));
    t->addIndex({.name = "INDICE", .fields = {"MES", "GRUPO", "LINHA"}});
    t->addIndex({.name = "GRUPO_DESC", .fields = {"GRUPO"}, .descending = true});
    t->addIndex({.name = "NOME", .fields = {"nome"}, .caseInsensitive = true});
    t->appendRecord({{"MES", 3}, {"GRUPO", 3}, {"LINHA", 0}, {"NOME", "Élcio"}, {"EMPMES", money("10.10")}});
    t->appendRecord({{"MES", 3}, {"GRUPO", 1}, {"LINHA", 0}, {"NOME", "ana"}, {"EMPMES", money("0.01")}});
    t->appendRecord({{"MES", 2}, {"GRUPO", 1}, {"LINHA", 0}, {"NOME", "Bruno"}, {"EMPMES", money("100")}});
    t->appendRecord({{"MES", 3}, {"GRUPO", 1}, {"LINHA", 0}, {"NOME", "ANA"}, {"EMPMES", money("1234567.89")}});
    t->appendRecord({{"MES", 3}, {"GRUPO", 4}, {"LINHA", 2}, {"NOME", "Total"}});
    t->appendRecord({{"MES", 3}, {"GRUPO", 1}, {"LINHA", 0}, {"NOME", "Ágata"}, {"EMPMES", money("0.0001")}});
    return t;
}

}  // namespace

class TestMemTableModel : public QObject {
    Q_OBJECT

private slots:
    void gridModel()
    {
        auto t = monthLines();
        t->setIndex("INDICE");
        t->setFilter([](const RowRef& r) { return r.integer("MES") == 3; });
        MemTableModel model(*t, {{.field = "LINHA", .title = "Item", .readOnly = true, .bold = true},
                                 {.field = "NOME", .title = "Especificação", .bold = true},
                                 {.field = "EMPMES", .title = "Empenhado"}});
        QList<DataError::Kind> errors;
        connect(&model, &MemTableModel::errorOccurred, this, [&](const DataError& e) { errors << e.kind(); });

        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("Especificação"));
        QCOMPARE(model.data(model.index(1, 2)).toString(), QString("1.234.567,89"));
        QCOMPARE(model.data(model.index(1, 2), Qt::EditRole).toString(), QString("1234567,89"));
        QCOMPARE(model.data(model.index(0, 1), Qt::FontRole).value<QFont>().bold(), true);
        QVERIFY(!model.data(model.index(0, 2), Qt::FontRole).isValid());
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
        QVERIFY(model.data(model.index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);

        // Typing a value edits that row; it is posted when the cursor moves on.
        QVERIFY(model.setData(model.index(2, 2), "2,50"));
        QCOMPARE(t->state(), MemTable::State::Edit);
        QCOMPARE(model.data(model.index(2, 2)).toString(), QString("2,50"));
        QVERIFY(!model.setData(model.index(2, 2), "dois"));
        QCOMPARE(errors, QList<DataError::Kind>{DataError::Kind::InvalidNumber});
        t->checkBrowseMode();
        QCOMPARE(t->find({"NOME"}, {"Ágata"})->currency("EMPMES"), money("2.50"));

        // A new row shows where it will be inserted, before the current row.
        t->moveTo(1);
        t->insert();
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(model.cursorRow(), 1);
        QVERIFY(model.setData(model.index(1, 1), "nova"));
        QCOMPARE(model.data(model.index(1, 1)).toString(), QString("nova"));
        QCOMPARE(model.data(model.index(2, 1)).toString(), QString("ANA"));
        t->cancel();
        QCOMPARE(model.rowCount(), 5);

        // A click on a title orders by that column; a read-only grid takes no edits.
        model.sort(1, Qt::AscendingOrder);
        QCOMPARE(model.data(model.index(0, 1)).toString(), QString("Ágata"));
        model.setReadOnly(true);
        QVERIFY(!model.setData(model.index(0, 1), "x"));
        QCOMPARE(t->find({"NOME"}, {"x"}).has_value(), false);
    }
};

QTEST_MAIN(TestMemTableModel)
#include "tst_memtablemodel.moc"
