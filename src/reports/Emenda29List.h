#pragma once
// The EMENDA29 lists: one line per payment (or commitment) of the health function in the
// month, with "TOTAL GERAL". Period with the January rule (2 January in January), the city as
// stored with today's long date, the client's signatures only (left and centre), portrait,
// no observation, no right-hand block, no annex label and no SQL window.
//
// A member is a row of a constant table: its form (which also names its layout, a .json
// beside the member's .cpp), title panel, unit line and statement builder. The statement's
// rows may carry `NEMPG` and `NUMSUB` (then the layout prints `EMPENHO`, the number with its
// sub-number) and `ORDPG` (then `ORD`, five digits with leading zeros).
//
//   const Emenda29Member kLists[] = {{"TFrmAnexo02SD", "   VELMAR Anexo 2 - EMENDA 29",
//                                     HeaderRule::EntityClientGroup, paidExpenses}, ...};
//   ReportRegistration registration{kLists, make<Emenda29ListForm>};

#include "reports/FamilyCommon.h"

namespace velmar::reports {

struct Emenda29Member {
    const char* form;
    const char* title;   // title panel
    HeaderRule header;
    // The member's statement for the run (period dates in `run.period()`).
    SqlFragment (*statement)(const AnnexRun& run);
};

AnnexVariants emenda29Variants(HeaderRule header);

class Emenda29ListForm : public FamilyForm<Emenda29Member> {
public:
    explicit Emenda29ListForm(const Emenda29Member& member);

protected:
    void generate(AnnexRun& run) override;
};

}  // namespace velmar::reports
