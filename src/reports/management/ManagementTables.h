#pragma once
// What the four management tables share: they follow the budget from 1 January to the end
// of the month of reference whatever entity or binding is selected (only a typed binding
// group renames the unit line), date the place line today, sign for the client with the
// expense authoriser, and keep their SQL out of the SQL window. Each reads one installed
// procedure over the period, in the order of its key.

#include "reports/AnnexForm.h"

namespace velmar::reports {

inline AnnexVariants managementVariants()
{
    AnnexVariants v;
    v.period = PeriodRule::YearToDate;
    v.header = HeaderRule::ClientGroup;
    v.placeDate = PlaceDateRule::TodayLong;
    v.signatures = SignatureRule::ClientOnly;
    v.rightBlock = true;
    v.sqlTrace = false;
    return v;
}

// "SELECT * FROM <procedure>(?, ?) ORDER BY <orderBy>" over the run's period.
inline SqlFragment managementQuery(const AnnexRun& run, const QString& procedure, const QString& orderBy)
{
    return {QStringLiteral("SELECT * FROM %1(?, ?) ORDER BY %2").arg(procedure, orderBy),
            {run.period().inicio, run.period().fim}};
}

}  // namespace velmar::reports
