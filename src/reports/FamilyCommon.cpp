/*
 * Implements the pieces the report families share: the entity condition on a table, the EMPENHO
 * calculated field, the monthly IN14 variants, and hiding layout items by exercise year.
 */
#include "reports/FamilyCommon.h"

#include "data/Conversion.h"
#include "data/WorkingContext.h"

namespace velmar::reports {

SqlFragment entityCondition(const WorkingContext& context, const QString& table)
{
    if (!context.hasEntity()) return {};
    return {QStringLiteral(" AND ") + table + QStringLiteral(".EMPRESA = ? "), {typedInteger(context.VarEntidade)}};
}

CalculatedFields commitmentNumber()
{
    return {{QStringLiteral("EMPENHO")}, [](CalcRow& row) {
                QString text = row.text(QStringLiteral("NEMPG"));
                const QString sub = row.has(QStringLiteral("NUMSUB")) ? row.text(QStringLiteral("NUMSUB")) : QString();
                // A sub-number that reads as 0 is dropped, so NEMPG 15 with NUMSUB 2 gives "15/2",
                // and with NUMSUB 0 or none it gives "15".
                if (!sub.isEmpty() && sub.toLongLong() != 0) text += QStringLiteral("/") + sub;
                row.set(QStringLiteral("EMPENHO"), text);
            }};
}

AnnexVariants in14Variants(HeaderRule header)
{
    AnnexVariants v;
    v.period = PeriodRule::Monthly;
    v.header = header;
    v.monthLine = MonthLineRule::MonthYear;
    v.placeDate = PlaceDateRule::LastDayOfMonth;
    v.signatures = SignatureRule::EntityAware;
    v.rightBlock = true;
    v.sqlTrace = true;
    return v;
}

void showByYear(AnnexRun& run, const std::vector<ShownInYears>& items)
{
    const int ano = run.client().ano();
    for (const ShownInYears& shown : items) {
        // Visibility is decided once per run from the client's year: an item with first 2005 and
        // last 9999 prints in 2005 and later, and is hidden in 2004.
        const bool prints = ano >= shown.first && ano <= shown.last;
        run.hooks.visible(QString::fromUtf8(shown.item), [prints](const engine::HookContext&) { return prints; });
    }
}

}  // namespace velmar::reports
