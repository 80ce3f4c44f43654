#pragma once
// What the FUNDEF-era education annexes share: the header names the client only, the period
// is the month of reference from its first day to its last (passed bound), the left and
// centre signature blocks only, and no SQL window.

#include "reports/AnnexForm.h"

namespace velmar::reports {

inline AnnexVariants fundefEraVariants()
{
    AnnexVariants v;
    v.period = PeriodRule::Monthly;
    v.header = HeaderRule::Client;
    v.signatures = SignatureRule::ClientOnly;
    v.rightBlock = false;
    v.sqlTrace = false;
    return v;
}

}  // namespace velmar::reports
