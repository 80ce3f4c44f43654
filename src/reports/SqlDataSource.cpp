/*
 * Reads an executed statement into memory row by row. Calculated fields follow the statement's
 * columns in each row, and a handler fills them through CalcRow, which looks fields up by name.
 */
#include "reports/SqlDataSource.h"

#include "engine/EngineError.h"

namespace velmar::reports {

int CalcRow::index(const QString& field) const
{
    const int i = source_.fieldIndex(field);
    // A misspelt field name in a handler fails loudly instead of writing to a wrong slot.
    if (i < 0) throw engine::EngineError(QString("Campo inexistente na fonte de dados: %1").arg(field));
    return i;
}

const engine::Value& CalcRow::value(const QString& field) const { return values_[index(field)]; }

Currency CalcRow::currency(const QString& field) const
{
    return engine::toCurrency(value(field)).value_or(Currency());
}

QString CalcRow::text(const QString& field) const
{
    const engine::Value& v = value(field);
    // A null value yields an empty string, not the text a null would convert to.
    return engine::isNull(v) ? QString() : engine::toText(v);
}

void CalcRow::set(const QString& field, engine::Value value) { values_[index(field)] = std::move(value); }

SqlDataSource::SqlDataSource(db::Statement& statement, const CalculatedFields& calculated)
{
    QStringList fields;
    for (const db::Column& column : statement.columns()) fields << column.name;
    // The count of statement columns: calculated fields take the slots from this index on.
    const int columns = int(fields.size());
    fields << calculated.names;
    // Field names must be set before any CalcRow, which resolves names through this source.
    setFields(fields);
    while (statement.next()) {
        // Sized for every field, so calculated slots start as default values until the handler
        // sets them.
        std::vector<engine::Value> row(fields.size());
        // The database layer and the report layer share one value type, so money arrives
        // here as the Currency the column held.
        for (int c = 0; c < columns; ++c) row[c] = statement.value(c);
        if (calculated.calculate) {
            CalcRow calc(*this, row);
            calculated.calculate(calc);
        }
        addRow(std::move(row));
    }
}

}  // namespace velmar::reports
