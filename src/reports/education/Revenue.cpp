// The education revenue annexes, each a member of its family with its layout beside this
// file (<form>.json):
//
//   Anexo 01  tax and transfer revenue by the lines of annex "1" of ROE1, the base of the
//             25 % minimum (pages ENSINO and IN14-ENSINO); every entity's revenue counts,
//             the selected entity shows only in the header and signatures;
//   Anexo 07  FUNDEB revenue by code, the income from investing it and the accounts that
//             received it (page IN14-ENSINO);
//   Anexo 06  the same for the FUNDEF era (page ENSINO): every "1724" code of RECTAB, the
//             income of "1325" allocations of type FU, no account list, a blank ratio on a
//             year without revenue.

#include "reports/FamilyCommon.h"
#include "reports/education/FundefEra.h"
#include "reports/FundRevenue.h"
#include "reports/LineTableRevenue.h"
#include "reports/ReportRegistry.h"

namespace velmar::reports {

namespace {

const AnnexVariants kVariants = in14Variants(HeaderRule::EntityClient);

const LineTableMember kTaxBase[] = {
    {"TFrmEnsino1", "  VELMAR - ENSINO - ANEXO I", kVariants, "ROE1", "1", false},
};

const FundRevenueMember kFundRevenue[] = {
    {"TFrmEnsino7_2005", "  VELMAR ENSINO - ANEXO VII", kVariants, true, "Rend. Aplicações Financeiras FUNDEB",
     kFundInvestmentIncome, true, false},
    {"TFrmEnsino6", "  VELMAR ENSINO - ANEXO VI", fundefEraVariants(), false, "Rend. Aplicações Financeiras",
     "D.CODRE STARTING WITH '1325' AND D.TIPO = 'FU'", false, true},
};

ReportRegistration taxBase{kTaxBase, make<LineTableRevenueForm>};
ReportRegistration fundRevenue{kFundRevenue, make<FundRevenueForm>};

}  // namespace

}  // namespace velmar::reports
