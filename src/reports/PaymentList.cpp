/*
 * Assembles the member's statement with the period as its two parameters, an optional entity
 * condition and the closing clause, then prints the result.
 */
#include "reports/PaymentList.h"

#include "reports/FamilyCommon.h"

namespace velmar::reports {

void PaymentListForm::generate(AnnexRun& run)
{
    SqlFragment sql{QString::fromUtf8(member().statement), {run.period().inicio, run.period().fim}};
    if (member().entityTable) sql += entityCondition(run.context(), QString::fromUtf8(member().entityTable));
    sql.sql += QString::fromUtf8(member().after);
    run.setMain(run.query(sql));
}

}  // namespace velmar::reports
