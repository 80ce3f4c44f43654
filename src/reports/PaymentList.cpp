#include "reports/PaymentList.h"

#include "reports/FamilyCommon.h"

namespace velmar::reports {

PaymentListForm::PaymentListForm(const PaymentListMember& member)
    : AnnexForm(member.form, member.title, member.variants), member_(member)
{
}

void PaymentListForm::generate(AnnexRun& run)
{
    SqlFragment sql{QString::fromUtf8(member_.statement), {run.period().inicio, run.period().fim}};
    if (member_.entityTable) sql += entityCondition(run.context(), QString::fromUtf8(member_.entityTable));
    sql.sql += QString::fromUtf8(member_.after);
    run.setMain(run.query(sql));
}

}  // namespace velmar::reports
