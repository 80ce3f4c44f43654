/*
 * Gives DataSource its default case-insensitive name lookup and current-row read, and
 * MemoryDataSource its field list, upper-cased name index and rows.
 */
#include "engine/DataSource.h"

#include "engine/EngineError.h"

namespace velmar::engine {

int DataSource::fieldIndex(const QString& name) const
{
    // A linear scan: the first match wins.
    for (int i = 0; i < fieldCount(); ++i)
        if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

Value DataSource::current(const QString& field) const
{
    const int index = fieldIndex(field);
    if (index < 0) throw EngineError(QString("Campo inexistente na fonte de dados: %1").arg(field));
    // An unknown field throws even when no row is current. Outside the rows (e.g. position -1),
    // the result is null.
    if (position_ < 0 || position_ >= rowCount()) return {};
    return value(position_, index);
}

MemoryDataSource::MemoryDataSource(const QStringList& fields)
{
    setFields(fields);
}

void MemoryDataSource::setFields(const QStringList& fields)
{
    fields_ = fields;
    index_.clear();
    // With duplicate names, the later position wins in the hash.
    for (int i = 0; i < fields.size(); ++i) index_.insert(fields[i].toUpper(), i);
}

void MemoryDataSource::addRow(std::vector<Value> values)
{
    if (values.size() > size_t(fields_.size()))
        throw EngineError(QString("Linha com %1 valores para %2 campos").arg(values.size()).arg(fields_.size()));
    // Short rows are padded with null Values up to the field count.
    values.resize(fields_.size());
    rows_.push_back(std::move(values));
}

int MemoryDataSource::fieldIndex(const QString& name) const
{
    return index_.value(name.toUpper(), -1);
}

}  // namespace velmar::engine
