#pragma once
// The rows a band list walks. A report hands the layer one data source per band list (the
// report's own and one per sub-report), already sorted for its groups. SQL result sets and
// in-memory tables implement this interface; the layer only reads rows and fields by position
// and keeps the current position up to date so that handlers can read the row being printed.

#include <vector>

#include <QHash>
#include <QString>
#include <QStringList>

#include "engine/Value.h"

namespace velmar::engine {

class DataSource {
public:
    virtual ~DataSource() = default;

    virtual int rowCount() const = 0;
    virtual int fieldCount() const = 0;
    virtual QString fieldName(int field) const = 0;
    virtual Value value(int row, int field) const = 0;
    // Index of a field by name, ignoring case; -1 when absent.
    virtual int fieldIndex(const QString& name) const;

    // The row being printed (-1 before the first). The layer moves it; handlers read it.
    int position() const { return position_; }
    void setPosition(int row) { position_ = row; }
    // A field of the current row by name; throws EngineError naming the field when absent.
    Value current(const QString& field) const;

private:
    int position_ = -1;
};

// Rows held in memory: tests, the command line and small computed tables.
class MemoryDataSource : public DataSource {
public:
    MemoryDataSource() = default;
    explicit MemoryDataSource(const QStringList& fields);

    void setFields(const QStringList& fields);
    // Appends a row; missing trailing values are null, extra values are an error.
    void addRow(std::vector<Value> values);
    void reserve(int rows) { rows_.reserve(rows); }

    int rowCount() const override { return int(rows_.size()); }
    int fieldCount() const override { return int(fields_.size()); }
    QString fieldName(int field) const override { return fields_.at(field); }
    Value value(int row, int field) const override { return rows_[row][field]; }
    int fieldIndex(const QString& name) const override;

private:
    QStringList fields_;
    QHash<QString, int> index_;   // upper-case name -> position
    std::vector<std::vector<Value>> rows_;
};

}  // namespace velmar::engine
