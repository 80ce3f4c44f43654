#pragma once
// A report data source filled from an SQL result: every row of an executed statement is
// read into memory with its typed values (NUMERIC columns stay exact Currency), then the
// layout walks it like any other source. Calculated fields are appended after the
// statement's columns and filled row by row by the report's handler, as the calc-fields
// handler of a client data set does.

#include <functional>
#include <vector>

#include <QStringList>

#include "db/Db.h"
#include "engine/DataSource.h"

namespace velmar::reports {

// The row being calculated: the statement's values by name, and the calculated fields to set.
class CalcRow {
public:
    CalcRow(const engine::MemoryDataSource& source, std::vector<engine::Value>& values)
        : source_(source), values_(values) {}
    // A column of the row by name; throws EngineError for an unknown name.
    const engine::Value& value(const QString& field) const;
    bool has(const QString& field) const { return source_.fieldIndex(field) >= 0; }
    Currency currency(const QString& field) const;   // 0 for null
    QString text(const QString& field) const;        // "" for null
    void set(const QString& field, engine::Value value);

private:
    int index(const QString& field) const;
    const engine::MemoryDataSource& source_;
    std::vector<engine::Value>& values_;
};

struct CalculatedFields {
    QStringList names;
    std::function<void(CalcRow&)> calculate;
};

class SqlDataSource : public engine::MemoryDataSource {
public:
    // Reads the remaining rows of `statement`, which must have been executed; field names are
    // the statement's column aliases.
    explicit SqlDataSource(db::Statement& statement, const CalculatedFields& calculated = {});
};

}  // namespace velmar::reports
