#pragma once
// The filter builder of the report forms, `RETORNA_FILTRO`: the entity, binding-group and
// binding-code conditions a report splices into its SQL. The values the user chose travel as
// bound parameters, never inside the text: the entity as an integer, the binding prefixes
// with STARTING WITH, so a quote or a "%" typed in a box matches itself.

#include <vector>

#include <QString>

#include "db/Db.h"

namespace velmar {
struct WorkingContext;
}

namespace velmar::reports {

// A piece of SQL with its '?' parameters in order.
struct SqlFragment {
    QString sql;
    std::vector<db::Value> params;

    bool isEmpty() const { return sql.isEmpty(); }
    // Appends another fragment (text and parameters).
    SqlFragment& operator+=(const SqlFragment& other);
};

// How a report's builder joins its conditions.
enum class FilterStyle {
    Where,   // " WHERE " before the first condition, " AND " before the others
    And,     // " AND " before every condition: extends a WHERE already in the report's SQL
};

// What a report's builder is: the table its entity condition names (fixed per report, not
// the alias: "RECDIS" for revenue, "DESDIS" for expenditure, "DESCON" for bank accounts;
// empty for builders without an entity condition) and its joining style.
struct FilterRule {
    QString entityTable;
    FilterStyle style = FilterStyle::And;
};

// Up to three conditions, in this order: `entityTable`.EMPRESA = ? when an entity is
// selected; alias.VINGRUPO STARTING WITH ? when the binding-group box is not blank;
// alias.VINCODIGO STARTING WITH ? when the binding-code box is not blank (values trimmed).
// Empty when none applies. An entity code that is not a number raises ConversionError.
SqlFragment RETORNA_FILTRO(const FilterRule& rule, const QString& alias, const WorkingContext& context);

}  // namespace velmar::reports
