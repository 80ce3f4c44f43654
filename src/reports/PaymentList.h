#pragma once
// A list of the month's payments, summed per line by the member's statement, with "TOTAIS".
// The statement takes the first and the last day of the period as its two DATE parameters,
// in that order ("... WHERE A.DTLAN BETWEEN ? AND ? ..."); it names its own columns, which
// the member's layout prints. A member that narrows to the selected entity names the table
// whose `EMPRESA` is tested: its statement then ends with its conditions, the entity
// condition (" AND <table>.EMPRESA = ?") follows, and `after` (GROUP BY, ORDER BY) closes it.
//
//   const PaymentListMember kLists[] = {{"TFrmSaude13_2005A", "  VELMAR SAÚDE - ANEXO XIII A",
//                                        in14Variants(HeaderRule::EntityClient), kHealthPayments}};
//   ReportRegistration registration{kLists, make<PaymentListForm>};

#include "reports/FamilyCommon.h"

namespace velmar::reports {

struct PaymentListMember {
    const char* form;
    const char* title;   // title panel
    AnnexVariants variants;
    const char* statement;   // SQL with "?" for the start and the end of the period
    const char* entityTable = nullptr;   // narrows to the selected entity by <table>.EMPRESA
    const char* after = "";              // appended after the entity condition
};

class PaymentListForm : public FamilyForm<PaymentListMember> {
public:
    using FamilyForm::FamilyForm;

protected:
    void generate(AnnexRun& run) override;
};

}  // namespace velmar::reports
