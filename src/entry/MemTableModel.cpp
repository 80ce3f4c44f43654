/*
 * Adapts a MemTable to Qt's table model for the grids. Each grid column maps to a table field by
 * name, and the rows are the table's visible rows. The table's own signals drive the model:
 * rowsAboutToChange and rowsChanged bracket a full reset, and a change of pending values repaints
 * the cursor's row. Edits go through setData, which moves the table's cursor to the row and puts
 * it in edit mode before assigning the value. A DataError from editing or sorting is emitted as
 * errorOccurred, while errors that happen while reading are logged and show as empty.
 */
#include "entry/MemTableModel.h"

#include <QFont>

namespace velmar {

MemTableModel::MemTableModel(MemTable& table, QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), table_(table)
{
    setColumns(std::move(columns));
    // resetting_ pairs each begin with one end: a rowsChanged that arrives without a preceding
    // rowsAboutToChange does nothing, so endResetModel is never called unbalanced.
    connect(&table_, &MemTable::rowsAboutToChange, this, [this] {
        resetting_ = true;
        beginResetModel();
    });
    connect(&table_, &MemTable::rowsChanged, this, [this] {
        if (!resetting_) return;
        resetting_ = false;
        endResetModel();
    });
    // Repaints only the cursor's visible row, across every column; nothing is emitted when there
    // is no current row (-1) or there are no columns.
    connect(&table_, &MemTable::pendingValuesChanged, this, [this] {
        const int row = table_.visibleCurrentRow();
        if (row >= 0 && !columns_.isEmpty()) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void MemTableModel::setColumns(QList<GridColumn> columns)
{
    beginResetModel();
    // An empty list is filled with one plain column per table field, in the table's field order,
    // so setColumns({}) shows every field.
    if (columns.isEmpty())
        for (const QString& name : table_.fieldNames()) {
            GridColumn column;
            column.field = name;
            columns.append(column);
        }
    columns_ = std::move(columns);
    endResetModel();
}

void MemTableModel::setReadOnly(bool on)
{
    readOnly_ = on;
    // Editability depends on readOnly_, so every cell is signalled as changed; an empty model
    // emits nothing.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {});
}

// A grid asks for rows and values while painting, where an exception cannot pass; a filter
// or calculated field that fails shows as an empty grid or cell, and the failure is logged.
int MemTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid()) return 0;
    try {
        return table_.visibleRowCount();
    } catch (const DataError& e) {
        qWarning("%s", e.what());
        return 0;
    }
}

int MemTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

// Columns hold field names, so the index is looked up on each call; a negative result (the name is
// not in the table) leaves the cell empty and not editable, and its header falls back to the
// column's field name.
int MemTableModel::fieldOf(int column) const { return table_.fieldIndex(columns_.at(column).field); }

QVariant MemTableModel::data(const QModelIndex& index, int role) const
{
    try {
        return cellData(index, role);
    } catch (const DataError& e) {
        qWarning("%s", e.what());
        return {};
    }
}

QVariant MemTableModel::cellData(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const int f = fieldOf(index.column());
    if (f < 0) return {};
    const GridColumn& col = columns_.at(index.column());
    const FieldDef& def = table_.field(f);
    switch (role) {
    case Qt::DisplayRole:
    // Display text goes through the field's formatting, while Edit returns typed values for the
    // editor: bool, date and date-time as themselves, null as an empty string, and anything else
    // as text.
    case Qt::EditRole: {
        const RowRef row = table_.visibleRow(index.row());
        const FieldValue v = row.value(f);
        if (role == Qt::DisplayRole) return def.displayText(v);
        if (v.isNull()) return QString();
        if (auto b = v.get<bool>()) return *b;
        if (auto d = v.get<QDate>()) return *d;
        if (auto dt = v.get<QDateTime>()) return *dt;
        // Numbers are edited as text with "," as decimal separator, money exactly.
        QString text = v.toText();
        // For example, if toText gives "12.5" for a double, the editor receives "12,5".
        if (v.holds<double>() || v.holds<Currency>()) text.replace(u'.', u',');
        return text;
    }
    case Qt::FontRole:
        if (col.bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole:
        // A column's own alignment wins; otherwise numeric fields align right and the rest left,
        // and vertical centring is always added.
        if (col.alignment) return QVariant::fromValue(col.alignment | Qt::AlignVCenter);
        return QVariant::fromValue((def.isNumeric() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant MemTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
    const GridColumn& col = columns_.at(section);
    if (role == Qt::DisplayRole) {
        if (!col.title.isEmpty()) return col.title;
        const int f = fieldOf(section);
        return f >= 0 ? table_.field(f).title() : col.field;
    }
    if (role == Qt::FontRole && col.bold) {
        QFont font;
        font.setBold(true);
        return font;
    }
    return {};
}

Qt::ItemFlags MemTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int f = fieldOf(index.column());
    // A cell is editable only when the model, the column and the field all allow it and the field
    // is not calculated.
    if (!readOnly_ && f >= 0 && !columns_.at(index.column()).readOnly && !table_.field(f).readOnly &&
        !table_.isCalculated(f))
        flags |= Qt::ItemIsEditable;
    return flags;
}

// All three integer kinds become 64-bit values; any other type becomes text, and a null variant of
// an unlisted type becomes an empty FieldValue.
FieldValue MemTableModel::fromVariant(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt: return v.toLongLong();
    case QMetaType::Double: return v.toDouble();
    case QMetaType::QDate: return v.toDate();
    case QMetaType::QDateTime: return v.toDateTime();
    default: return v.isNull() ? FieldValue() : FieldValue(v.toString());
    }
}

bool MemTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Reuses flags(), so the read-only and calculated cases reject the edit here as well.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const QString field = columns_.at(index.column()).field;
    try {
        // Any row other than the pending one is reached first: its RowRef is taken before
        // checkBrowseMode settles a pending change, then the cursor moves to it and enters edit
        // mode, and the edit is refused if the move fails.
        if (!table_.isPendingRow(index.row())) {
            const RowRef target = table_.visibleRow(index.row());
            table_.checkBrowseMode();
            if (!table_.moveToRow(target)) return false;
            table_.edit();
        }
        const FieldValue v = fromVariant(value);
        // Text values are assigned through setText, and values of other types through setValue.
        if (auto text = v.get<QString>()) table_.setText(field, *text);
        else table_.setValue(field, v);
        return true;
    } catch (const DataError& e) {
        emit errorOccurred(e);
        return false;
    }
}

void MemTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columns_.size()) return;
    try {
        // Sorting replaces the table's order with the single field of the clicked column,
        // descending when the view asks for it.
        table_.setOrder({columns_.at(column).field}, order == Qt::DescendingOrder);
    } catch (const DataError& e) {
        emit errorOccurred(e);
    }
}

}  // namespace velmar
