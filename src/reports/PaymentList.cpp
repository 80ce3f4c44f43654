#include "reports/PaymentList.h"

namespace velmar::reports {

PaymentListForm::PaymentListForm(const PaymentListMember& member)
    : AnnexForm(member.form, member.title, member.variants), member_(member)
{
}

void PaymentListForm::generate(AnnexRun& run)
{
    run.setMain(run.query({QString::fromUtf8(member_.statement), {run.period().inicio, run.period().fim}}));
}

}  // namespace velmar::reports
