#pragma once
// Restos a pagar inscribed: the rows of an installed procedure that takes the binding group
// and code as typed ('' when a box is empty, matching every binding), ordered by supplier and
// commitment; the lines of one commitment split over several bank accounts stay together in
// the procedure's order (accounts ascending, what no account covers last). "TOTAL INSCRITO"
// sums `OUT_VLINSCRITO`. The procedure returns at least `OUT_FORNECEDOR`, `OUT_EMPENHO`,
// `OUT_CONTA` and `OUT_VLINSCRITO`. A member may print some items only in some exercises.
//
//   const RestosInscribedMember kInscribed[] = {{"TFrmSaude16_2005", "  VELMAR - IN-14 Anexo 16 (Anual)",
//                                                in14Variants(HeaderRule::EntityClient), "SPX_RO_IN14_TC16"}};
//   ReportRegistration registration{kInscribed, make<RestosInscribedForm>};

#include <vector>

#include "reports/FamilyCommon.h"

namespace velmar::reports {

struct RestosInscribedMember {
    const char* form;
    const char* title;   // title panel
    AnnexVariants variants;
    const char* procedure;   // takes (binding group, binding code)
    std::vector<ShownInYears> shown = {};
};

class RestosInscribedForm : public FamilyForm<RestosInscribedMember> {
public:
    using FamilyForm::FamilyForm;

protected:
    void generate(AnnexRun& run) override;
};

}  // namespace velmar::reports
