#include "reports/PaymentList.h"

namespace velmar::reports {

void PaymentListForm::generate(AnnexRun& run)
{
    run.setMain(run.query({QString::fromUtf8(member().statement), {run.period().inicio, run.period().fim}}));
}

}  // namespace velmar::reports
