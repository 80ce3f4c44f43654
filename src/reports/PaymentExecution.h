#pragma once
// Expense execution with payment lines, from an installed procedure that takes the period
// (`ROS` for health, `ROE` for education): "SELECT * FROM <procedure>(?, ?)" in the
// procedure's order. A row without `CONTA` sums a group (committed, liquidated and paid in the
// month and up to it) and prints over the shape `grifa`; a row with `CONTA` is one payment of
// the group and prints plain. The summary's label `LtotalPago` prints the month's paid total
// from "SELECT SUM(PAGOMES) ... WHERE DTPAG IS NOT NULL" (each payment once, the group rows
// left out).
//
//   const PaymentExecutionMember kExecution[] = {{"TFrmSaude13_2005", "  VELMAR SAÚDE - ANEXO XIII",
//                                                 in14Variants(HeaderRule::EntityClient), "ROS"}};
//   ReportRegistration registration{kExecution, make<PaymentExecutionForm>};

#include "reports/FamilyCommon.h"

namespace velmar::reports {

struct PaymentExecutionMember {
    const char* form;
    const char* title;   // title panel
    AnnexVariants variants;
    const char* procedure;   // takes (start DATE, end DATE)
};

class PaymentExecutionForm : public FamilyForm<PaymentExecutionMember> {
public:
    using FamilyForm::FamilyForm;

protected:
    void generate(AnnexRun& run) override;
};

}  // namespace velmar::reports
