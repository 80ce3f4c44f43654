#pragma once
// The in-memory table behind every client-side data set of the program: rows of typed
// fields defined at run time, a cursor with append/insert/edit/post/cancel/delete, live
// views defined by predicates, named indexes, lookups, sums in exact money, calculated
// fields, and its file form (the XML data packet, see DataPacket.h).
//
//   MemTable t("ROX9");
//   t.addField(FieldDef::integer("MES"));
//   t.addField(FieldDef::integer("GRUPO"));
//   t.addField(FieldDef::string("NOME", 70));
//   t.addField(FieldDef::currency("EMPMES"));
//   t.addIndex({.name = "INDICE", .fields = {"MES", "GRUPO"}});
//   t.appendRecord({{"MES", 3}, {"GRUPO", 1}, {"NOME", "OUTRAS"}, {"EMPMES", Currency::fromUnits(10)}});
//   MemView marco = t.view([](const RowRef& r) { return r.integer("MES") == 3; }, "INDICE");
//   Currency total = marco.sum("EMPMES");
//
// Rows keep the order in which they were added (an insert goes before the current row);
// an index orders a view by its fields and keeps that order among equal keys.
// Field names are matched without regard to case. Errors are DataError.

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "table/FieldDef.h"
#include "table/FieldValue.h"

namespace velmar {

class MemTable;
struct MemRow;

// A row of a table, read-only: the stored values of a row, or the pending values of the
// row being edited. Stays readable after the row is deleted (it then shows the last values).
class RowRef {
public:
    RowRef() = default;
    bool isValid() const { return table_ && row_; }
    const MemTable* table() const { return table_; }

    FieldValue value(const QString& field) const;
    FieldValue value(int fieldIndex) const;
    bool isNull(const QString& field) const { return value(field).isNull(); }
    QString text(const QString& field) const { return value(field).toText(); }
    std::int64_t integer(const QString& field) const;   // null gives 0
    Currency currency(const QString& field) const;      // any number; null gives 0
    double number(const QString& field) const;          // any number; null gives 0
    QDate date(const QString& field) const;
    QDateTime dateTime(const QString& field) const;
    bool boolean(const QString& field) const;           // null gives false
    QString displayText(const QString& field) const;    // through the field's display format

    // Same row of the same table (not equal values).
    bool operator==(const RowRef& o) const { return table_ == o.table_ && row_ == o.row_; }

private:
    friend class MemTable;
    friend class MemView;
    RowRef(const MemTable* t, std::shared_ptr<const MemRow> r) : table_(t), row_(std::move(r)) {}
    const MemTable* table_ = nullptr;
    std::shared_ptr<const MemRow> row_;
};

using RowPredicate = std::function<bool(const RowRef&)>;
using CalcFunction = std::function<FieldValue(const RowRef&)>;
using FieldAssignments = std::vector<std::pair<QString, FieldValue>>;

struct IndexDef {
    QString name;
    QStringList fields;
    bool descending = false;
    bool caseInsensitive = false;
    bool unique = false;       // a post that repeats a key fails with KeyViolation
};

// A live, read-only view of a table: the rows a predicate accepts, in the order of an
// index (or the table's row order). It follows every later change of the table; it must
// not outlive the table.
class MemView {
public:
    explicit MemView(const MemTable& table, RowPredicate filter = {}, const QString& indexName = {});

    int count() const { return int(rows().size()); }
    bool isEmpty() const { return rows().empty(); }
    RowRef at(int i) const { return rows().at(std::size_t(i)); }
    int indexOf(const RowRef& row) const;
    // Sum of a numeric field over the view, exact (floating fields are rounded to four
    // decimals per row first).
    Currency sum(const QString& field) const;
    // First row of the view whose fields equal the keys (converted to the fields' kinds).
    std::optional<RowRef> find(const QStringList& fields, const QList<FieldValue>& keys) const;

    const std::vector<RowRef>& rows() const;
    auto begin() const { return rows().begin(); }
    auto end() const { return rows().end(); }

private:
    friend class MemTable;
    struct FollowCursor {};
    MemView(const MemTable& table, FollowCursor) : table_(&table), followsCursor_(true) {}

    const MemTable* table_;
    RowPredicate filter_;
    QString indexName_;
    bool followsCursor_ = false;   // the table's own filter and order
    mutable quint64 revision_ = 0;
    mutable std::vector<RowRef> rows_;
};

class MemTable : public QObject {
    Q_OBJECT
public:
    enum class State { Browse, Edit, Insert };

    explicit MemTable(const QString& name = {}, QObject* parent = nullptr);
    ~MemTable() override;

    // Name used in error messages ("CdsVereador", a file name ...).
    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    // ---- Structure
    // Adding a field to a table that has rows gives them a null value.
    void addField(const FieldDef& field);
    // A field computed per row by `calc`; it is not stored, saved or assignable.
    void addCalculatedField(const FieldDef& field, CalcFunction calc);
    // Changes the rules and display options of a field (required, read-only, default,
    // display format, label, range); its name, kind and width stay.
    void adjustField(const QString& field, const std::function<void(FieldDef&)>& change);
    int fieldCount() const { return int(fields_.size()); }     // stored then calculated fields
    int dataFieldCount() const { return dataFieldCount_; }     // stored fields
    const FieldDef& field(int index) const { return fields_.at(std::size_t(index)); }
    const FieldDef& field(const QString& name) const;          // MissingField
    int fieldIndex(const QString& name) const;                 // -1 when missing
    int requireFieldIndex(const QString& name) const;          // MissingField
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    bool isCalculated(int index) const { return index >= dataFieldCount_; }
    QStringList fieldNames() const;
    // The fields, calculated fields and indexes of `other`, without rows.
    void copyStructureFrom(const MemTable& other);
    // Drops rows, fields, indexes, order and filter.
    void reset();

    // ---- Order and filter of the cursor
    void addIndex(const IndexDef& index);
    bool hasIndex(const QString& name) const;
    const IndexDef& index(const QString& name) const;
    // Orders the cursor by a named index; an empty name gives the rows' own order.
    void setIndex(const QString& name);
    const QString& indexName() const { return indexName_; }
    // Orders the cursor by fields without naming an index (a grid's title click).
    void setOrder(const QStringList& fields, bool descending = false);
    void setFilter(RowPredicate filter);
    void clearFilter() { setFilter({}); }
    bool isFiltered() const { return bool(filter_); }

    // ---- Cursor over the current view (filter and order above)
    int recordCount() const;                 // rows in the current view
    int totalRowCount() const { return int(rows_.size()); }
    bool isEmpty() const { return recordCount() == 0; }
    // Moving the cursor first settles a pending edit (see checkBrowseMode).
    void first();
    void last();
    void next();
    void prior();
    bool moveTo(int position);               // false when out of the view
    bool moveToRow(const RowRef& row);       // false when the row is not in the view
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    int position() const;                    // -1 when the view is empty
    RowRef current() const;                  // stored current row; invalid when none
    // Moves to the first row of the view whose fields equal the keys; false (cursor stays)
    // when there is none.
    bool locate(const QStringList& fields, const QList<FieldValue>& keys);
    // First row of the whole table (ignoring filter) whose fields equal the keys.
    std::optional<RowRef> find(const QStringList& fields, const QList<FieldValue>& keys) const;
    MemView view(RowPredicate filter = {}, const QString& indexName = {}) const;
    const MemView& currentView() const { return cursorView_; }
    std::vector<RowRef> allRows() const;     // the rows' own order, ignoring the filter
    Currency sum(const QString& field) const { return cursorView_.sum(field); }

    // ---- Values of the cursor's row (the pending values while editing); null when none
    RowRef currentValues() const;
    FieldValue value(const QString& field) const { return currentValues().value(field); }
    QString text(const QString& field) const { return currentValues().text(field); }
    std::int64_t integer(const QString& field) const { return currentValues().integer(field); }
    Currency currency(const QString& field) const { return currentValues().currency(field); }
    double number(const QString& field) const { return currentValues().number(field); }
    QDate date(const QString& field) const { return currentValues().date(field); }
    QDateTime dateTime(const QString& field) const { return currentValues().dateTime(field); }
    bool boolean(const QString& field) const { return currentValues().boolean(field); }
    bool isNull(const QString& field) const { return value(field).isNull(); }
    QString displayText(const QString& field) const { return currentValues().displayText(field); }

    // ---- Editing
    State state() const { return state_; }
    bool isEditing() const { return state_ != State::Browse; }
    bool isModified() const { return modified_; }
    // A new row with the fields' defaults, added at the end at post.
    void append();
    // A new row with the fields' defaults, placed before the current row at post.
    void insert();
    // Edits the current row (EmptyTable when there is none); no effect while editing.
    void edit();
    // Assigns a field of the row being edited (NotInEditMode otherwise).
    void setValue(const QString& field, const FieldValue& value);
    // Assigns text as a user types it (FieldDef::fromText).
    void setText(const QString& field, const QString& text);
    // Checks required fields and unique indexes, then stores the row.
    void post();
    // Drops the pending change; no effect while browsing.
    void cancel();
    // Settles a pending change: posts it when something was assigned, drops it otherwise
    // (so a new row in which nothing was typed disappears).
    void checkBrowseMode();
    // Deletes the current row (EmptyTable when there is none); a new row not yet posted is
    // just dropped. The cursor goes to the row that followed.
    void remove();
    // Deletes every row of the table (filter ignored) that the predicate accepts.
    int removeIf(const RowPredicate& predicate);
    // Deletes every row.
    void clear();
    // append, the assignments, post.
    void appendRecord(const FieldAssignments& values);
    void appendRecord(std::initializer_list<std::pair<QString, FieldValue>> values)
    {
        appendRecord(FieldAssignments(values));
    }

    // ---- Rows as a grid shows them: the current view with the row being inserted in
    // its place and the row being edited with its pending values.
    int visibleRowCount() const;
    RowRef visibleRow(int i) const;
    int visibleCurrentRow() const;           // -1 when none
    bool isPendingRow(int i) const;          // the row being edited or inserted

    // ---- File form (XML data packet). Loading into a table without stored fields takes
    // the packet's fields; into a table with fields, the packet must hold each of them
    // (MissingField) with a compatible kind (FieldTypeChanged), keeps their rules and
    // display options, and adds the packet's other fields after them. A failed load
    // leaves the table as it was. Saving settles a pending edit first, writes every row
    // (filter ignored) in the rows' own order, and replaces the file atomically.
    void loadFromFile(const QString& path);
    void saveToFile(const QString& path);
    void loadFromBytes(const QByteArray& packet, const QString& sourceName);
    QByteArray toBytes();

    // Incremented by every change of rows, order, filter or structure.
    quint64 revision() const { return revision_; }

signals:
    // Around every change except an assignment to the row being edited.
    void rowsAboutToChange();
    void rowsChanged();
    // A value of the row being edited or inserted changed.
    void pendingValuesChanged();

private:
    friend class RowRef;
    friend class MemView;
    class ChangeScope;

    std::shared_ptr<MemRow> newRow() const;
    FieldValue calculated(int index, const RowRef& row) const;
    std::vector<RowRef> orderedRows(const RowPredicate& filter, const IndexDef* order) const;
    const IndexDef* orderFor(const QString& indexName) const;
    const IndexDef* cursorOrder() const { return adHocOrder_ ? &*adHocOrder_ : orderFor(indexName_); }
    void rebuildNameLookup();
    QList<FieldValue> convertKeys(const QStringList& fields, const QList<FieldValue>& keys) const;
    bool matches(const RowRef& row, const QList<int>& fields, const QList<FieldValue>& keys) const;
    void syncCursor() const;
    void requireEditing() const;
    void checkUniqueIndexes(const std::shared_ptr<const MemRow>& candidate, const MemRow* self) const;
    void adopt(std::vector<FieldDef> fields, std::vector<std::shared_ptr<MemRow>> rows);
    void loadPacket(const QByteArray& packet, const QString& sourceName, const QString& path);
    void touch() { ++revision_; }

    QString name_;
    std::vector<FieldDef> fields_;
    QHash<QString, int> fieldByUpperName_;
    std::vector<CalcFunction> calcs_;          // parallel to the calculated fields
    int dataFieldCount_ = 0;
    std::vector<IndexDef> indexes_;
    QString indexName_;
    std::optional<IndexDef> adHocOrder_;
    RowPredicate filter_;
    std::vector<std::shared_ptr<MemRow>> rows_;
    quint64 revision_ = 1;

    MemView cursorView_;
    mutable std::shared_ptr<const MemRow> cursorRow_;
    mutable int cursorPos_ = -1;
    mutable quint64 cursorRevision_ = 0;
    bool bof_ = true;
    bool eof_ = true;

    State state_ = State::Browse;
    bool modified_ = false;
    std::shared_ptr<MemRow> pending_;          // values of the row being edited or inserted
    std::shared_ptr<MemRow> anchor_;           // edit: the row edited; insert: the row the new one goes before
    int changeDepth_ = 0;
};

}  // namespace velmar
