#pragma once
// The variants the monthly expense annexes (17 and 19, payments; 20, personnel) share: the
// period with the January rule, the entity condition on the dotation (`DESDIS`), the unit line
// of the entity, client or binding group, the city as stored with today's long date, and all
// three signature blocks. Only the joining style of the filter differs between them.

#include "reports/AnnexForm.h"

namespace velmar::reports {

inline AnnexVariants monthlyExpenseVariants(FilterStyle style)
{
    AnnexVariants v;
    v.period = PeriodRule::January;
    v.filter = FilterRule{"DESDIS", style};
    v.header = HeaderRule::EntityClientGroup;
    v.placeDate = PlaceDateRule::TodayLong;
    v.signatures = SignatureRule::EntityAware;
    v.rightBlock = true;
    return v;
}

}  // namespace velmar::reports
