/*
 * Implements the in-memory table: rows shared through shared_ptr, a cursor over the current order
 * and filter, an edit buffer, derived views, and loading and saving through DataPacket. Each
 * change to rows, order, filter or structure runs inside a ChangeScope, which calls touch on exit.
 * Views and the cursor compare their cached revision with the table's and rebuild only when it
 * moved. Editing runs from append, insert or edit, through setValue or setText on a pending copy,
 * to post or cancel. Cursor and structure calls first run checkBrowseMode, which posts a modified
 * pending row and drops an unmodified one.
 */
#include "table/MemTable.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/OutputFile.h"
#include "table/DataError.h"
#include "table/DataPacket.h"

namespace velmar {

// Holds slots for the data fields only. Calculated fields come after dataFieldCount_ in fields_
// and have no slot here.
struct MemRow {
    std::vector<FieldValue> values;   // one per stored field
};

// Brackets a change of rows, order, filter or structure: grids are told before and after,
// also when the change fails half-way, and views see a new revision.
class MemTable::ChangeScope {
public:
    explicit ChangeScope(MemTable& t) : t_(t)
    {
        // Only the outermost of nested scopes signals, so nested changes reach grids as a single
        // before/after pair.
        if (t_.changeDepth_++ == 0) emit t_.rowsAboutToChange();
    }
    // Also runs during stack unwinding, so a throw inside the scope still ends with touch and
    // rowsChanged.
    ~ChangeScope()
    {
        t_.touch();
        if (--t_.changeDepth_ == 0) emit t_.rowsChanged();
    }
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;

private:
    MemTable& t_;
};

// ---------------------------------------------------------------- RowRef

FieldValue RowRef::value(const QString& field) const
{
    // An invalid RowRef reads null for any name before any lookup, so even an unknown field raises
    // no error.
    if (!isValid()) return {};
    return value(table_->requireFieldIndex(field));
}

FieldValue RowRef::value(int fieldIndex) const
{
    if (!isValid()) return {};
    if (fieldIndex < 0 || fieldIndex >= table_->fieldCount())
        throw DataError::invalidUsage(table_->name(), QStringLiteral("campo número %1 inexistente").arg(fieldIndex));
    // Calculated fields run their function on every read. A row shorter than the field list reads
    // null.
    if (table_->isCalculated(fieldIndex)) return table_->calculated(fieldIndex, *this);
    return std::size_t(fieldIndex) < row_->values.size() ? row_->values[std::size_t(fieldIndex)] : FieldValue();
}

std::int64_t RowRef::integer(const QString& field) const
{
    const FieldValue v = value(field);
    if (auto i = v.get<std::int64_t>()) return *i;
    if (v.isNull()) return 0;
    // Doubles and money go through Currency and are truncated toward zero, so 2.9 gives 2 and -2.9
    // gives -2.
    return asCurrency(v).toScaled(0, Rounding::TowardZero);
}

Currency RowRef::currency(const QString& field) const { return asCurrency(value(field)); }

double RowRef::number(const QString& field) const
{
    const FieldValue v = value(field);
    if (auto d = v.get<double>()) return *d;
    if (auto i = v.get<std::int64_t>()) return double(*i);
    if (auto c = v.get<Currency>()) return c->toDouble();
    // Null and the kinds that are not numbers read as 0.
    return 0;
}

QDate RowRef::date(const QString& field) const
{
    const FieldValue v = value(field);
    if (auto d = v.get<QDate>()) return *d;
    if (auto dt = v.get<QDateTime>()) return dt->date();
    return {};
}

QDateTime RowRef::dateTime(const QString& field) const
{
    const FieldValue v = value(field);
    if (auto dt = v.get<QDateTime>()) return *dt;
    // A Date read as a date-time is midnight, tagged UTC as the field rules store it.
    if (auto d = v.get<QDate>()) return QDateTime(*d, QTime(0, 0), Qt::UTC);
    return {};
}

bool RowRef::boolean(const QString& field) const
{
    const FieldValue v = value(field);
    if (auto b = v.get<bool>()) return *b;
    // Only a stored true is true; null and other kinds read false.
    return false;
}

QString RowRef::displayText(const QString& field) const
{
    if (!isValid()) return {};
    return table_->field(field).displayText(value(field));
}

// ---------------------------------------------------------------- MemView

MemView::MemView(const MemTable& table, RowPredicate filter, const QString& indexName)
    : table_(&table), filter_(std::move(filter)), indexName_(indexName)
{
    if (!indexName.isEmpty()) table.index(indexName);   // an unknown name fails here, not later
}

const std::vector<RowRef>& MemView::rows() const
{
    // The cached rows are rebuilt only when the table's revision has moved. A view that follows
    // the cursor takes the table's current filter and cursor order at each rebuild.
    if (revision_ != table_->revision_) {
        rows_ = followsCursor_ ? table_->orderedRows(table_->filter_, table_->cursorOrder())
                               : table_->orderedRows(filter_, table_->orderFor(indexName_));
        revision_ = table_->revision_;
    }
    return rows_;
}

int MemView::indexOf(const RowRef& row) const
{
    const auto& r = rows();
    const auto it = std::find(r.begin(), r.end(), row);
    return it == r.end() ? -1 : int(it - r.begin());
}

Currency MemView::sum(const QString& field) const
{
    const int idx = table_->requireFieldIndex(field);
    // The sum is exact money: each float is converted through asCurrency before it is added.
    if (!table_->field(idx).isNumeric())
        throw DataError::invalidUsage(table_->name(), QStringLiteral("soma do campo não numérico \"%1\"").arg(field));
    Currency total;
    for (const RowRef& r : rows()) total += asCurrency(r.value(idx));
    return total;
}

std::optional<RowRef> MemView::find(const QStringList& fields, const QList<FieldValue>& keys) const
{
    // Keys are converted once before the scan, and the first matching row in this view's order
    // wins.
    const QList<FieldValue> converted = table_->convertKeys(fields, keys);
    QList<int> idx;
    for (const QString& f : fields) idx << table_->requireFieldIndex(f);
    for (const RowRef& r : rows())
        if (table_->matches(r, idx, converted)) return r;
    return std::nullopt;
}

// ---------------------------------------------------------------- MemTable: structure

MemTable::MemTable(const QString& name, QObject* parent)
    : QObject(parent), name_(name), cursorView_(*this, MemView::FollowCursor{})
{
}

MemTable::~MemTable() = default;

void MemTable::rebuildNameLookup()
{
    // Keys are upper-cased, so field lookup ignores case. The map is rebuilt after every change to
    // fields_.
    fieldByUpperName_.clear();
    for (int i = 0; i < fieldCount(); ++i) fieldByUpperName_.insert(fields_[std::size_t(i)].name.toUpper(), i);
}

int MemTable::fieldIndex(const QString& name) const { return fieldByUpperName_.value(name.toUpper(), -1); }

int MemTable::requireFieldIndex(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0) throw DataError::missingField(name_, name);
    return i;
}

const FieldDef& MemTable::field(const QString& name) const { return field(requireFieldIndex(name)); }

QStringList MemTable::fieldNames() const
{
    QStringList names;
    for (const FieldDef& f : fields_) names << f.name;
    return names;
}

namespace {

// Names become XML attribute names in the file form.
void checkNewField(const MemTable& t, const FieldDef& f)
{
    // A name starts with a letter or underscore and goes on with letters, digits, underscore,
    // point or hyphen. So "1A" and "NOME COMPLETO" are refused.
    static const QRegularExpression xmlName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    if (!xmlName.match(f.name).hasMatch())
        throw DataError::invalidUsage(t.name(), QStringLiteral("nome de campo inválido \"%1\"").arg(f.name));
    if (t.hasField(f.name))
        throw DataError::invalidUsage(t.name(), QStringLiteral("campo \"%1\" definido duas vezes").arg(f.name));
    if (f.type == FieldType::String && f.size <= 0)
        throw DataError::invalidUsage(t.name(), QStringLiteral("campo de texto \"%1\" sem largura").arg(f.name));
    // Bcd needs decimals between 0 and kScale and a precision at least as large as the decimals,
    // so a precision of 2 with 3 decimals is refused.
    if (f.type == FieldType::Bcd && (f.decimals < 0 || f.decimals > Currency::kScale || f.size < f.decimals))
        throw DataError::invalidUsage(t.name(), QStringLiteral("precisão inválida no campo \"%1\"").arg(f.name));
}

}  // namespace

void MemTable::addField(const FieldDef& field)
{
    checkNewField(*this, field);
    // The default is trial-converted before anything changes, so an unusable default throws with
    // the table untouched. The converted result is discarded, and append converts the default
    // again.
    if (!field.defaultValue.isNull()) field.coerce(field.defaultValue, name_);
    checkBrowseMode();
    ChangeScope change(*this);
    // Data fields go in before the calculated ones, which keeps calculated indexes at
    // dataFieldCount_ and above. Each existing row gains a null slot.
    fields_.insert(fields_.begin() + dataFieldCount_, field);
    ++dataFieldCount_;
    for (auto& row : rows_) row->values.resize(std::size_t(dataFieldCount_));
    rebuildNameLookup();
}

void MemTable::addCalculatedField(const FieldDef& field, CalcFunction calc)
{
    checkNewField(*this, field);
    if (!calc) throw DataError::invalidUsage(name_, QStringLiteral("campo calculado \"%1\" sem função").arg(field.name));
    ChangeScope change(*this);
    FieldDef f = field;
    // Calculated fields are forced to read-only and not required, since they have no stored value
    // to assign or check.
    f.readOnly = true;
    f.required = false;
    fields_.push_back(f);
    // calcs_[i] belongs to fields_[dataFieldCount_ + i], which calculated() relies on.
    calcs_.push_back(std::move(calc));
    rebuildNameLookup();
}

void MemTable::adjustField(const QString& name, const std::function<void(FieldDef&)>& change)
{
    FieldDef& f = fields_[std::size_t(requireFieldIndex(name))];
    FieldDef changed = f;
    change(changed);
    // Only rules and presentation can change: the callback's edits to name, type, size, decimals
    // and wide are reverted. Stored values are not checked again against a new range or required
    // flag.
    changed.name = f.name;
    changed.type = f.type;
    changed.size = f.size;
    changed.decimals = f.decimals;
    changed.wide = f.wide;
    if (!changed.defaultValue.isNull()) changed.coerce(changed.defaultValue, name_);
    ChangeScope scope(*this);
    f = changed;
}

void MemTable::copyStructureFrom(const MemTable& other)
{
    // Fields, calculations and indexes are copied, while all rows, the index choice and any ad hoc
    // order are dropped. The filter stays as it was.
    checkBrowseMode();
    ChangeScope change(*this);
    fields_ = other.fields_;
    calcs_ = other.calcs_;
    dataFieldCount_ = other.dataFieldCount_;
    indexes_ = other.indexes_;
    indexName_.clear();
    adHocOrder_.reset();
    rows_.clear();
    cursorRow_.reset();
    rebuildNameLookup();
}

void MemTable::reset()
{
    // Any pending row is discarded, not posted. Unlike copyStructureFrom, the filter is cleared as
    // well.
    cancel();
    ChangeScope change(*this);
    fields_.clear();
    calcs_.clear();
    dataFieldCount_ = 0;
    indexes_.clear();
    indexName_.clear();
    adHocOrder_.reset();
    filter_ = {};
    rows_.clear();
    cursorRow_.reset();
    rebuildNameLookup();
}

FieldValue MemTable::calculated(int index, const RowRef& row) const
{
    // index must be a calculated field's; RowRef::value ensures this before calling.
    return calcs_[std::size_t(index - dataFieldCount_)](row);
}

std::shared_ptr<MemRow> MemTable::newRow() const
{
    auto row = std::make_shared<MemRow>();
    // Every slot starts null; append then fills in the defaults.
    row->values.resize(std::size_t(dataFieldCount_));
    return row;
}

// ---------------------------------------------------------------- order and filter

void MemTable::addIndex(const IndexDef& index)
{
    // Index names are compared without regard to case, so two names that differ only in case
    // collide.
    if (index.name.isEmpty() || hasIndex(index.name))
        throw DataError::invalidUsage(name_, QStringLiteral("índice \"%1\" sem nome ou repetido").arg(index.name));
    if (index.fields.isEmpty())
        throw DataError::invalidUsage(name_, QStringLiteral("índice \"%1\" sem campos").arg(index.name));
    for (const QString& f : index.fields) requireFieldIndex(f);
    ChangeScope change(*this);
    indexes_.push_back(index);
}

bool MemTable::hasIndex(const QString& name) const { return orderFor(name) != nullptr && !name.isEmpty(); }

const IndexDef* MemTable::orderFor(const QString& indexName) const
{
    if (indexName.isEmpty()) return nullptr;
    for (const IndexDef& i : indexes_)
        if (i.name.compare(indexName, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

const IndexDef& MemTable::index(const QString& name) const
{
    const IndexDef* i = orderFor(name);
    if (!i) throw DataError::invalidUsage(name_, QStringLiteral("índice \"%1\" inexistente").arg(name));
    return *i;
}

void MemTable::setIndex(const QString& name)
{
    // The name is checked before a pending edit is posted, so an unknown index throws with the
    // edit still open. Choosing an index drops any ad hoc order, just as setOrder drops the index.
    if (!name.isEmpty()) index(name);
    checkBrowseMode();
    ChangeScope change(*this);
    indexName_ = name;
    adHocOrder_.reset();
}

void MemTable::setOrder(const QStringList& fields, bool descending)
{
    for (const QString& f : fields) requireFieldIndex(f);
    checkBrowseMode();
    ChangeScope change(*this);
    indexName_.clear();
    // An empty list leaves no order at all, so rows return to their storage order.
    if (fields.isEmpty()) adHocOrder_.reset();
    else adHocOrder_ = IndexDef{.name = {}, .fields = fields, .descending = descending};
}

void MemTable::setFilter(RowPredicate filter)
{
    checkBrowseMode();
    ChangeScope change(*this);
    filter_ = std::move(filter);
}

std::vector<RowRef> MemTable::orderedRows(const RowPredicate& filter, const IndexDef* order) const
{
    std::vector<RowRef> out;
    out.reserve(rows_.size());
    for (const auto& row : rows_) {
        RowRef r(this, row);
        if (!filter || filter(r)) out.push_back(std::move(r));
    }
    // Without an order the filtered rows keep their storage order.
    if (!order) return out;

    QList<int> idx;
    for (const QString& f : order->fields) idx << requireFieldIndex(f);
    // Keys are taken once per row (calculated fields run once); the stable sort keeps the
    // rows' own order among equal keys.
    std::vector<std::vector<FieldValue>> keys(out.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        for (int f : idx) keys[i].push_back(out[i].value(f));
    std::vector<std::size_t> perm(out.size());
    for (std::size_t i = 0; i < perm.size(); ++i) perm[i] = i;
    std::stable_sort(perm.begin(), perm.end(), [&](std::size_t a, std::size_t b) {
        for (qsizetype k = 0; k < idx.size(); ++k) {
            const int c = fields_[std::size_t(idx[k])].compare(keys[a][std::size_t(k)], keys[b][std::size_t(k)],
                                                               order->caseInsensitive);
            // descending flips every key at once. Ties keep storage order even when descending,
            // because equal keys return false.
            if (c != 0) return order->descending ? c > 0 : c < 0;
        }
        return false;
    });
    std::vector<RowRef> sorted;
    sorted.reserve(out.size());
    for (std::size_t i : perm) sorted.push_back(out[i]);
    return sorted;
}

QList<FieldValue> MemTable::convertKeys(const QStringList& fields, const QList<FieldValue>& keys) const
{
    if (fields.size() != keys.size() || fields.isEmpty())
        throw DataError::invalidUsage(name_, QStringLiteral("busca com %1 campos e %2 valores").arg(fields.size()).arg(keys.size()));
    QList<FieldValue> out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // A key is converted to the field's kind but not held to its width or range: a key
        // that no value can have simply finds nothing.
        FieldDef loose = field(fields[i]);
        loose.minValue = loose.maxValue = FieldValue();
        loose.size = 0;
        // A text key is any value's text, unconverted, so the number 5 searches a text field for
        // "5". Empty text becomes null, so it matches fields that coerce stored as null.
        out << (loose.isText() ? FieldValue(keys[i].toText()) : loose.coerce(keys[i], name_));
        if (loose.isText() && out.back().get<QString>()->isEmpty()) out.back() = FieldValue();
    }
    return out;
}

bool MemTable::matches(const RowRef& row, const QList<int>& fields, const QList<FieldValue>& keys) const
{
    // Uses FieldValue equality, not compare: text matches with case and without collation, and a
    // null key matches only null.
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (!(row.value(fields[i]) == keys[i])) return false;
    return true;
}

// ---------------------------------------------------------------- cursor

void MemTable::syncCursor() const
{
    // After any change the current row is found again, by identity first. If it is gone, the old
    // position is clamped, so after removing index 3 of 5 the cursor lands on the row that moved
    // into index 3. An empty view gives -1.
    if (cursorRevision_ == revision_) return;
    const auto& rows = cursorView_.rows();
    int pos = -1;
    if (cursorRow_) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].row_ == cursorRow_) { pos = int(i); break; }
    }
    if (pos < 0 && !rows.empty()) pos = std::clamp(cursorPos_, 0, int(rows.size()) - 1);
    cursorPos_ = pos;
    cursorRow_ = pos >= 0 ? rows[std::size_t(pos)].row_ : nullptr;
    cursorRevision_ = revision_;
}

// Counts only the rows that pass the current filter.
int MemTable::recordCount() const { return cursorView_.count(); }

int MemTable::position() const
{
    syncCursor();
    return cursorPos_;
}

RowRef MemTable::current() const
{
    syncCursor();
    return cursorRow_ ? RowRef(this, cursorRow_) : RowRef();
}

bool MemTable::moveTo(int pos)
{
    checkBrowseMode();
    syncCursor();
    const auto& rows = cursorView_.rows();
    // Out-of-range positions return false and leave the cursor and the bof/eof flags unchanged.
    if (pos < 0 || pos >= int(rows.size())) return false;
    cursorPos_ = pos;
    cursorRow_ = rows[std::size_t(pos)].row_;
    bof_ = eof_ = false;
    return true;
}

void MemTable::first()
{
    moveTo(0);
    // On an empty table moveTo fails, but bof is still set, and eof follows isEmpty().
    bof_ = true;
    eof_ = isEmpty();
}

void MemTable::last()
{
    // On an empty table this asks for position -1, which moveTo refuses, and bof follows
    // isEmpty().
    moveTo(recordCount() - 1);
    eof_ = true;
    bof_ = isEmpty();
}

void MemTable::next()
{
    checkBrowseMode();
    const int pos = position();
    // At the last row the cursor stays and only eof is set. A successful move clears both flags
    // through moveTo.
    if (pos + 1 < recordCount()) moveTo(pos + 1);
    else eof_ = true;
}

void MemTable::prior()
{
    checkBrowseMode();
    const int pos = position();
    if (pos > 0) moveTo(pos - 1);
    else bof_ = true;
}

bool MemTable::moveToRow(const RowRef& row)
{
    checkBrowseMode();
    const int pos = cursorView_.indexOf(row);
    return pos >= 0 && moveTo(pos);
}

bool MemTable::locate(const QStringList& fields, const QList<FieldValue>& keys)
{
    checkBrowseMode();
    // Searches the cursor's own filter and order, so the first match in the grid's order becomes
    // current.
    const std::optional<RowRef> row = cursorView_.find(fields, keys);
    return row && moveToRow(*row);
}

std::optional<RowRef> MemTable::find(const QStringList& fields, const QList<FieldValue>& keys) const
{
    return MemView(*this).find(fields, keys);
}

MemView MemTable::view(RowPredicate filter, const QString& indexName) const
{
    return MemView(*this, std::move(filter), indexName);
}

std::vector<RowRef> MemTable::allRows() const { return orderedRows({}, nullptr); }

RowRef MemTable::currentValues() const
{
    // While editing this is the pending copy, so values not yet posted are visible.
    if (pending_) return RowRef(this, pending_);
    return current();
}

// ---------------------------------------------------------------- editing

void MemTable::requireEditing() const
{
    if (state_ == State::Browse) throw DataError::notInEditMode(name_);
}

void MemTable::append()
{
    checkBrowseMode();
    ChangeScope change(*this);
    pending_ = newRow();
    for (int i = 0; i < dataFieldCount_; ++i)
        pending_->values[std::size_t(i)] = fields_[std::size_t(i)].coerce(fields_[std::size_t(i)].defaultValue, name_);
    anchor_.reset();
    state_ = State::Insert;
    modified_ = false;
}

void MemTable::insert()
{
    checkBrowseMode();
    syncCursor();
    // The cursor row is taken before append clears the anchor, and post puts the new row just
    // before it in storage. On an empty table the anchor is null and the row goes last.
    const auto before = std::const_pointer_cast<MemRow>(cursorRow_);
    append();
    anchor_ = before;
}

void MemTable::edit()
{
    // A second edit, or an edit during insert, does nothing. The pending row is a copy, so the
    // stored row changes only at post.
    if (isEditing()) return;
    syncCursor();
    if (!cursorRow_) throw DataError::emptyTable(name_);
    anchor_ = std::const_pointer_cast<MemRow>(cursorRow_);
    pending_ = std::make_shared<MemRow>(*anchor_);
    state_ = State::Edit;
    modified_ = false;
}

void MemTable::setValue(const QString& field, const FieldValue& value)
{
    requireEditing();
    const int idx = requireFieldIndex(field);
    const FieldDef& f = fields_[std::size_t(idx)];
    if (f.readOnly || isCalculated(idx)) throw DataError::readOnlyField(name_, f.name);
    // The value is converted before it is assigned, so a failure leaves both the pending value and
    // modified_ as they were.
    pending_->values[std::size_t(idx)] = f.coerce(value, name_);
    modified_ = true;
    emit pendingValuesChanged();
}

void MemTable::setText(const QString& field, const QString& text)
{
    requireEditing();
    // Goes through fromText, so a Float field accepts "1.234,5" as 1234.5.
    setValue(field, this->field(field).fromText(text, name_));
}

void MemTable::checkUniqueIndexes(const std::shared_ptr<const MemRow>& candidate, const MemRow* self) const
{
    // Rows are compared with each index's own collation, so a case-insensitive unique index makes
    // "Ana" and "ANA" collide. `self` skips the row being edited. Two nulls compare equal, so a
    // null key collides with another null.
    for (const IndexDef& index : indexes_) {
        if (!index.unique) continue;
        QList<int> idx;
        for (const QString& f : index.fields) idx << requireFieldIndex(f);
        const RowRef cand(this, candidate);
        for (const auto& row : rows_) {
            if (row.get() == self) continue;
            const RowRef other(this, row);
            bool same = true;
            for (int f : idx)
                if (fields_[std::size_t(f)].compare(cand.value(f), other.value(f), index.caseInsensitive) != 0) {
                    same = false;
                    break;
                }
            if (same) {
                QStringList key;
                for (int f : idx) key << cand.value(f).toText();
                throw DataError::keyViolation(name_, index.name, key.join(u", "));
            }
        }
    }
}

void MemTable::post()
{
    requireEditing();
    // The required and unique checks run before the scope opens, so a failed post throws with the
    // edit still open and nothing signalled.
    for (int i = 0; i < dataFieldCount_; ++i)
        if (fields_[std::size_t(i)].required && pending_->values[std::size_t(i)].isNull())
            throw DataError::requiredValue(name_, fields_[std::size_t(i)].name);
    checkUniqueIndexes(pending_, state_ == State::Edit ? anchor_.get() : nullptr);

    ChangeScope change(*this);
    if (state_ == State::Insert) {
        auto at = anchor_ ? std::find(rows_.begin(), rows_.end(), anchor_) : rows_.end();
        rows_.insert(at, pending_);
        cursorRow_ = pending_;
    } else {
        // The values are copied into the existing row object, so every RowRef that holds it sees
        // the change.
        anchor_->values = pending_->values;
        cursorRow_ = anchor_;
    }
    state_ = State::Browse;
    pending_.reset();
    anchor_.reset();
    modified_ = false;
    bof_ = eof_ = false;
}

void MemTable::cancel()
{
    if (!isEditing()) return;
    ChangeScope change(*this);
    state_ = State::Browse;
    pending_.reset();
    anchor_.reset();
    modified_ = false;
}

void MemTable::checkBrowseMode()
{
    // A pending row that was never assigned is dropped. One with assignments is posted, and that
    // post may throw.
    if (!isEditing()) return;
    if (modified_) post();
    else cancel();
}

void MemTable::remove()
{
    // During insert, remove only drops the pending row. During edit, the edit is cancelled and the
    // cursor row is deleted.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    cancel();
    syncCursor();
    if (!cursorRow_) throw DataError::emptyTable(name_);
    ChangeScope change(*this);
    rows_.erase(std::find(rows_.begin(), rows_.end(), cursorRow_));
    cursorRow_.reset();   // the cursor keeps its position: the row that followed
    const bool empty = rows_.empty();
    bof_ = eof_ = empty;
}

int MemTable::removeIf(const RowPredicate& predicate)
{
    checkBrowseMode();
    std::vector<std::shared_ptr<MemRow>> kept;
    // The predicate sees every stored row regardless of the filter, and nothing is signalled when
    // no row matches.
    for (const auto& row : rows_)
        if (!predicate(RowRef(this, row))) kept.push_back(row);
    const int removed = int(rows_.size() - kept.size());
    if (removed == 0) return 0;
    ChangeScope change(*this);
    rows_.swap(kept);
    return removed;
}

void MemTable::clear()
{
    cancel();
    ChangeScope change(*this);
    rows_.clear();
    cursorRow_.reset();
    // Both flags are set, as for any empty table.
    bof_ = eof_ = true;
}

void MemTable::appendRecord(const FieldAssignments& values)
{
    append();
    // All or nothing: a failing assignment or post cancels the pending row and rethrows, so no
    // partial row is stored.
    try {
        for (const auto& [field, value] : values) setValue(field, value);
        post();
    } catch (...) {
        cancel();
        throw;
    }
}

// ---------------------------------------------------------------- grid rows

int MemTable::visibleRowCount() const { return recordCount() + (state_ == State::Insert ? 1 : 0); }

// Gives where the pending inserted row appears in the grid. It sits at its anchor's index, ahead
// of the anchor, or after the last row when there is no anchor or the filter hides the anchor.
int MemTable::visibleCurrentRow() const
{
    if (state_ != State::Insert) return position();
    const int count = recordCount();
    if (!anchor_) return count;
    const int at = cursorView_.indexOf(RowRef(this, anchor_));
    return at < 0 ? count : at;
}

bool MemTable::isPendingRow(int i) const { return isEditing() && i == visibleCurrentRow(); }

RowRef MemTable::visibleRow(int i) const
{
    if (isPendingRow(i)) return RowRef(this, pending_);
    // Rows after the pending one shift down by one: with the pending row at 2, grid row 3 is
    // cursor-view row 2.
    if (state_ == State::Insert && i > visibleCurrentRow()) --i;
    if (i < 0 || i >= recordCount()) return {};
    return cursorView_.at(i);
}

// ---------------------------------------------------------------- file form

void MemTable::adopt(std::vector<FieldDef> fileFields, std::vector<std::shared_ptr<MemRow>> rows)
{
    cancel();
    ChangeScope change(*this);
    // Calculated fields survive a load and are placed again after the file's data fields. Indexes
    // and the filter are kept, and the cursor goes back to position 0.
    std::vector<FieldDef> calcFields(fields_.begin() + dataFieldCount_, fields_.end());
    fields_ = std::move(fileFields);
    dataFieldCount_ = int(fields_.size());
    fields_.insert(fields_.end(), calcFields.begin(), calcFields.end());
    rows_ = std::move(rows);
    rebuildNameLookup();
    cursorRow_.reset();
    cursorPos_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
}

void MemTable::loadPacket(const QByteArray& packet, const QString& sourceName, const QString& path)
{
    // Each declared data field must be found in the packet, matched without regard to case, with a
    // compatible kind. Packet fields that were not declared are added after them, and each row is
    // then rebuilt in that field order.
    const QString origin = path.isEmpty() ? sourceName : path;
    DataPacket::Content content = DataPacket::parse(packet, origin);
    const QString dataset = name_.isEmpty() ? QFileInfo(sourceName).fileName() : name_;

    // Where each final field takes its value from in the packet.
    std::vector<FieldDef> fields;
    std::vector<int> source;
    std::vector<bool> used(content.fields.size(), false);
    auto packetIndex = [&](const QString& n) {
        for (std::size_t j = 0; j < content.fields.size(); ++j)
            if (content.fields[j].name.compare(n, Qt::CaseInsensitive) == 0) return int(j);
        return -1;
    };
    for (int i = 0; i < dataFieldCount_; ++i) {
        FieldDef f = fields_[std::size_t(i)];
        const int j = packetIndex(f.name);
        if (j < 0) throw DataError::missingField(dataset, f.name).withFile(path);
        const FieldDef& stored = content.fields[std::size_t(j)];
        if (!compatibleFieldTypes(f.type, stored.type))
            throw DataError::fieldTypeChanged(dataset, f.name, fieldTypeDescription(f.type),
                                              fieldTypeDescription(stored.type))
                .withFile(path);
        // A String field widens to the stored width, so longer stored text is kept.
        if (f.type == FieldType::String) f.size = std::max(f.size, stored.size);
        fields.push_back(f);
        source.push_back(j);
        used[std::size_t(j)] = true;
    }
    for (std::size_t j = 0; j < content.fields.size(); ++j) {
        if (used[j]) continue;
        if (fieldIndex(content.fields[j].name) >= 0)   // only a calculated field can share the name
            throw DataError::invalidUsage(dataset, QStringLiteral("o campo calculado \"%1\" também está no arquivo")
                                                       .arg(content.fields[j].name));
        fields.push_back(content.fields[j]);
        source.push_back(int(j));
    }

    std::vector<std::shared_ptr<MemRow>> rows;
    rows.reserve(content.rows.size());
    for (std::size_t r = 0; r < content.rows.size(); ++r) {
        auto row = std::make_shared<MemRow>();
        row->values.reserve(fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const FieldValue& v = content.rows[r][std::size_t(source[i])];
            // When the kinds are equal the packet value is taken as it is, with no width or range
            // check.
            if (fields[i].type == content.fields[std::size_t(source[i])].type) {
                row->values.push_back(v);
                continue;
            }
            // A whole number of another width, or an exact decimal of the other form.
            FieldDef loose = fields[i];
            loose.minValue = loose.maxValue = FieldValue();
            try {
                // A conversion failure becomes FileUnreadable naming the one-based record.
                row->values.push_back(loose.coerce(v, dataset));
            } catch (const DataError& e) {
                throw DataError::fileUnreadable(origin, QStringLiteral("registro %1: %2").arg(r + 1).arg(e.message()));
            }
        }
        rows.push_back(std::move(row));
    }
    adopt(std::move(fields), std::move(rows));
}

void MemTable::loadFromBytes(const QByteArray& packet, const QString& sourceName)
{
    loadPacket(packet, sourceName, {});
}

void MemTable::loadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.exists()) throw DataError::fileNotFound(path);
    if (!file.open(QIODevice::ReadOnly)) throw DataError::fileUnreadable(path, file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll can fail after a successful open, so the device error is checked again.
    if (file.error() != QFileDevice::NoError) throw DataError::fileUnreadable(path, file.errorString());
    loadPacket(bytes, QFileInfo(path).fileName(), path);
}

QByteArray MemTable::toBytes()
{
    // A pending edit is posted or dropped first, so the packet holds only stored rows.
    checkBrowseMode();
    return DataPacket::write(*this);
}

void MemTable::saveToFile(const QString& path)
{
    const QByteArray bytes = toBytes();
    // The new content goes to a temporary file beside the old one and replaces it only
    // when complete, so a failure leaves the previous file as it was.
    try {
        writeOutputFile(path, bytes);
    } catch (const OutputFileError& e) {
        throw DataError::fileUnwritable(path, e.reason());
    }
}

}  // namespace velmar
