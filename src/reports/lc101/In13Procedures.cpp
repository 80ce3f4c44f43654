/*
 * Builds the SQL that reads an IN13 procedure and a row handler for its money columns. in13Source
 * names the procedure, collects the bound values and writes one placeholder for each. in13Call
 * wraps that in "SELECT * FROM" with a suffix. exactMoney converts the listed columns to Currency
 * row by row.
 */
#include "reports/lc101/In13Procedures.h"

#include "data/Conversion.h"
#include "data/WorkingContext.h"

namespace velmar::reports {

SqlFragment in13Source(const QString& procedure, const WorkingContext& context, std::vector<db::Value> arguments)
{
    SqlFragment sql;
    QString nome = procedure;
    // With an entity, the "_ENT" variant is named and the entity code is pushed before the
    // caller's arguments, so it binds to the first placeholder. For example, two arguments with an
    // entity give "X_ENT(?, ?, ?)".
    if (context.hasEntity()) {
        nome += QStringLiteral("_ENT");
        sql.params.push_back(typedInteger(context.VarEntidade));
    }
    for (db::Value& a : arguments) sql.params.push_back(std::move(a));
    QStringList placeholders;
    for (std::size_t i = 0; i < sql.params.size(); ++i) placeholders << QStringLiteral("?");
    sql.sql = nome + "(" + placeholders.join(", ") + ")";
    return sql;
}

SqlFragment in13Call(const QString& procedure, const WorkingContext& context,
                        std::vector<db::Value> arguments, const QString& suffix)
{
    SqlFragment sql = in13Source(procedure, context, std::move(arguments));
    sql.sql = QStringLiteral("SELECT * FROM ") + sql.sql + suffix;
    return sql;
}

CalculatedFields exactMoney(const QStringList& columns)
{
    CalculatedFields c;
    c.calculate = [columns](CalcRow& row) {
        for (const QString& column : columns) {
            const engine::Value& v = row.value(column);
            // A null column stays null, and a value toCurrency cannot convert becomes a default
            // Currency.
            if (!engine::isNull(v)) row.set(column, engine::toCurrency(v).value_or(Currency()));
        }
    };
    return c;
}

}  // namespace velmar::reports
