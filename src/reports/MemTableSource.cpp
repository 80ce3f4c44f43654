/*
 * Adapts a MemTable's cursor view to the engine's DataSource: rows are read by position in the
 * current view. Values are converted per field, so booleans become display text. Numeric fields
 * lend their display format to items that have none.
 */
#include "reports/MemTableSource.h"

namespace velmar::reports {

engine::Value toEngineValue(const FieldDef& field, const FieldValue& value)
{
    return std::visit([&](const auto& x) -> engine::Value {
        using T = std::decay_t<decltype(x)>;
        // The engine has no boolean kind, so a boolean becomes the text its field shows; every
        // other stored kind passes through as it is.
        if constexpr (std::is_same_v<T, bool>) return field.displayText(value);
        else return x;   // null, integer, text, date, date-time, double and Currency alike
    }, value.storage());
}

engine::Value MemTableSource::value(int row, int field) const
{
    return toEngineValue(table_.field(field), table_.currentView().at(row).value(field));
}

RowRef MemTableSource::currentRow() const
{
    const int row = position();
    // Before the first row or past the last, the cursor position lies outside the view, and an
    // empty RowRef marks that.
    if (row < 0 || row >= rowCount()) return {};
    return table_.currentView().at(row);
}

void MemTableSource::applyDisplayFormats(engine::BandList& bands) const
{
    for (engine::Band* band : bands.bands()) {
        for (engine::Item& item : band->items) {
            const bool fieldItem = item.type == engine::ItemType::Field
                || (item.type == engine::ItemType::Variable && item.calc == engine::Calc::Sum);
            // Only Field items and Sum variables without a format of their own are candidates; an
            // explicit item format always wins.
            if (!fieldItem || !item.format.isEmpty()) continue;
            const int index = table_.fieldIndex(item.field);
            if (index < 0) continue;
            const FieldDef& field = table_.field(index);
            if (field.isNumeric() && !field.displayFormat.isEmpty()) item.format = field.displayFormat;
        }
    }
}

}  // namespace velmar::reports
