#pragma once
// An in-memory table as a report data source. Reports over the tables this system keeps
// itself (typed-in values, information files, councillors' subsidies) print the table
// directly, without copying it:
//
//   MemTable& tabela = ...;                  // loaded from its file
//   tabela.setFilter(doMes);                  // what the cursor shows is what prints
//   tabela.setIndex("INDICE");
//   MemTableSource fonte(tabela);
//   fonte.applyDisplayFormats(layout.body);   // the fields' number formats, where items have none
//   run.setMain(fonte);
//
// The source walks the table's cursor view: the rows its filter keeps, in the order of its
// current index or sort, as they are when the layout reads them. The table must outlive the
// source and stay unchanged while a layout pass runs. A row being edited shows its stored
// values: post it first.
//
// Values keep their kind: money (Currency and exact decimal fields) stays Currency, never a
// double; whole numbers are integers, dates QDate, date-times QDateTime, texts QString,
// floating fields double. Booleans, which the layer has no kind for, are the text the field
// shows (its display values such as "S;N", else "True"/"False"). Calculated fields read like
// stored ones.

#include <QString>

#include "table/MemTable.h"
#include "engine/DataSource.h"
#include "engine/Layout.h"

namespace velmar::reports {

// A field's value as the report layer takes it.
engine::Value toEngineValue(const FieldDef& field, const FieldValue& value);

class MemTableSource : public engine::DataSource {
public:
    explicit MemTableSource(const MemTable& table) : table_(table) {}

    int rowCount() const override { return table_.currentView().count(); }
    int fieldCount() const override { return table_.fieldCount(); }
    QString fieldName(int field) const override { return table_.field(field).name; }
    engine::Value value(int row, int field) const override;
    int fieldIndex(const QString& name) const override { return table_.fieldIndex(name); }

    // The table's row being printed (invalid before the first and after the last).
    RowRef currentRow() const;

    // Gives the Field items and sum Variables of `bands` (not of its sub-reports, which
    // have sources of their own) that name a numeric field of the table and have no format
    // of their own the field's display format. Date formats stay with the items.
    void applyDisplayFormats(engine::BandList& bands) const;

private:
    const MemTable& table_;
};

}  // namespace velmar::reports
