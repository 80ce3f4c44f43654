// The grid model over an in-memory table: columns, display and edit texts, fonts, editing
// through the grid, inserted rows and ordering by a column.

#include <QtTest>

#include "entry/MemTableModel.h"
#include "table/DataError.h"
#include "table/MemTable.h"
#include "table/MonthLines.h"

using namespace velmar;
using velmar::test::money;
using velmar::test::monthLines;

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
