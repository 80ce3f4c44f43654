#pragma once
// A Qt item model over an in-memory table for the program's grids: the chosen columns with
// their titles, read-only and bold columns, the table's current view (filter and order) with
// the row being inserted in its place. Editing a cell edits the table's row: the cursor moves
// to it (settling a pending change of another row), the value is assigned, and the row is
// posted when the cursor leaves it or the screen posts it. Errors of an edit do not cross
// the view: they are reported by errorOccurred, for the error presentation.

#include <QAbstractTableModel>
#include <QList>

#include "table/DataError.h"
#include "table/MemTable.h"

namespace velmar {

struct GridColumn {
    QString field;
    QString title;                 // empty: the field's label or name
    bool readOnly = false;
    bool bold = false;
    Qt::Alignment alignment = {};  // empty: numbers to the right, the rest to the left
};

class MemTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Without columns, every field of the table in its order.
    explicit MemTableModel(MemTable& table, QList<GridColumn> columns = {}, QObject* parent = nullptr);

    MemTable& table() const { return table_; }
    const QList<GridColumn>& columns() const { return columns_; }
    void setColumns(QList<GridColumn> columns);
    // A read-only model accepts no edits (a grid in browse mode).
    void setReadOnly(bool on);
    bool isReadOnly() const { return readOnly_; }
    // The grid row of the table's cursor (-1 when none), to keep the grid's current row.
    int cursorRow() const { return table_.visibleCurrentRow(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Orders the table by the column's field (a click on the column title).
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    void errorOccurred(const velmar::DataError& error);

private:
    int fieldOf(int column) const;
    QVariant cellData(const QModelIndex& index, int role) const;
    static FieldValue fromVariant(const QVariant& v);

    MemTable& table_;
    QList<GridColumn> columns_;
    bool readOnly_ = false;
    bool resetting_ = false;
};

}  // namespace velmar
