#pragma once
// Restos a pagar paid in the month: the payments (`RATEIO_PAGAMENTO`) dated in the period of
// commitments carried over from earlier exercises (the budget record's ledger account begins
// with 3211), one line each, with "TOTAL PAGO". The member adds its own conditions (which
// commitments, which bank accounts). Lines are ordered by payment date, commitment number,
// sub-number and account.
//
// The rows: `NEMPG`, `NUMSUB`, `EMPENHO` (number "/" sub-number unless 0), `PROCESSO`,
// `DTPAG`, `CONTA`, `VAPAG` (the apportioned amount), `VADEM` (the commitment's amount),
// `ORDPG`, `NOME` (supplier), `CATEC` (`CATEC_ANT`), `CFPRO` (`CFPRO_ANT`), `RECUR` (the
// paying account's source of funds in `DESCON`). Aliases the condition can name: `A`
// (the payment), `DESPES`, `DESFOR`, `DESDIS`, `DESCON` (the paying account). A member may
// compute `RECUR` itself (an SQL expression on those aliases), put a key before the payment
// date in the order (for a layout that groups on it), and print some items only in some
// exercises.
//
//   const RestosPaidMember kPaid[] = {{"TFrmSaude14_2005", "  VELMAR SAÚDE - ANEXO 14",
//                                      in14Variants(HeaderRule::EntityClient), " AND DESCON.TIPO = 'SA'"}};
//   ReportRegistration registration{kPaid, make<RestosPaidForm>};

#include <vector>

#include "reports/FamilyCommon.h"

namespace velmar::reports {

struct RestosPaidMember {
    const char* form;
    const char* title;   // title panel
    AnnexVariants variants;
    const char* conditions;   // " AND ..." after the period and carry-over conditions
    const char* recur = nullptr;        // expression of RECUR; the paying account's DESCON.RECUR when null
    const char* orderFirst = nullptr;   // sort key before the payment date
    std::vector<ShownInYears> shown = {};
};

class RestosPaidForm : public FamilyForm<RestosPaidMember> {
public:
    using FamilyForm::FamilyForm;

protected:
    void generate(AnnexRun& run) override;
};

}  // namespace velmar::reports
