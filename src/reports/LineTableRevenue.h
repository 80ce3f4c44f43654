#pragma once
// Revenue by the lines of a line table (`ROS1` for health, `ROE1` for education): one row per
// line of an annex of the table, in `ORDEM` order, with what was collected in the month of
// reference (`MES`) and from January up to it (`ANO`) under the line's stored condition
// `FILTRO` (SQL over `RECEIT` and `RECDIS`), and the ratio `PERCE` = MES / ANO x 100 (four
// decimals, blank when ANO is 0). The summary's label `PERCETOTAL` prints 100 x the month's
// total / the year's total with "#,0.00" (nothing when the year's total is 0).
//
// The stored condition is spliced as text, in parentheses, so that a condition "a OR b"
// stays inside the month and entity conditions; the month and the entity travel as bound
// parameters (the entity only for members restricted to it). A line without condition
// prints zeros.
//
// The rows: `ORDEM` (integer), `NOMRE` (the line's `NOME`), `MES`, `ANO` (money), `PERCE`.
//
//   const LineTableMember kRevenue[] = {{"TFrmSaude12_2005", "  VELMAR - SAÚDE - ANEXO XII",
//                                        in14Variants(HeaderRule::EntityClient), "ROS1", "1"}};
//   ReportRegistration registration{kRevenue, make<LineTableRevenueForm>};

#include "reports/FamilyCommon.h"

namespace velmar::reports {

struct LineTableMember {
    const char* form;
    const char* title;   // title panel
    AnnexVariants variants;
    const char* table;   // "ROS1", "ROE1"
    const char* annex;   // the table's ANEXO
    // false: the selected entity shows in the header and signatures only, the sums cover
    // every entity.
    bool entityRestricted = true;
};

class LineTableRevenueForm : public FamilyForm<LineTableMember> {
public:
    using FamilyForm::FamilyForm;

protected:
    void generate(AnnexRun& run) override;
};

}  // namespace velmar::reports
