/*
 * Concatenates SQL fragments and builds the entity and binding filter. Values are bound as
 * parameters and their order matches the placeholders.
 */
#include "reports/SqlFilter.h"

#include "data/Conversion.h"
#include "data/WorkingContext.h"

namespace velmar::reports {

SqlFragment& SqlFragment::operator+=(const SqlFragment& other)
{
    sql += other.sql;
    // Parameters are appended after the existing ones, so the placeholders stay aligned with the
    // concatenated text.
    params.insert(params.end(), other.params.begin(), other.params.end());
    return *this;
}

SqlFragment RETORNA_FILTRO(const FilterRule& rule, const QString& alias, const WorkingContext& context)
{
    SqlFragment out;
    auto add = [&](const QString& condition, db::Value value) {
        const bool first = out.sql.isEmpty();
        // With the Where style, rule DESDIS, alias A, an entity and group "12" give " WHERE
        // DESDIS.EMPRESA = ? " then " AND A.VINGRUPO STARTING WITH ? ", with params [entity,
        // "12"].
        out.sql += (first && rule.style == FilterStyle::Where) ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        out.sql += condition;
        out.params.push_back(std::move(value));
    };
    if (!rule.entityTable.isEmpty() && context.hasEntity())
        add(rule.entityTable + ".EMPRESA = ? ", typedInteger(context.VarEntidade));
    const QString group = context.edVingrupo.trimmed();
    if (!group.isEmpty()) add(alias + ".VINGRUPO STARTING WITH ? ", group);
    const QString code = context.edVinCodigo.trimmed();
    if (!code.isEmpty()) add(alias + ".VINCODIGO STARTING WITH ? ", code);
    return out;
}

}  // namespace velmar::reports
