// Anexo 38, "DEMONSTRATIVO DOS RECURSOS FINANCEIROS DE CONVÊNIOS NÃO REPASSADOS CUJAS DESPESAS
// JÁ FORAM EMPENHADAS": the agreements received whose value has not been fully collected,
// with the classifications of the dotations of their binding, object, party responsible for
// the transfer, agreed value and the value not transferred, and the totals. Rows from the
// installed procedure SPX_RO_IN13_TC38 (or its entity variant), in binding order; the
// collected value it also returns is not printed. Amounts print also when zero. Its built-in
// layout is TFrmAnexo38.json beside this file.

#include "data/WorkingContext.h"
#include "reports/AnnexForm.h"
#include "reports/ReportRegistry.h"
#include "reports/lc101/In13Procedures.h"

namespace velmar::reports {

namespace {

constexpr auto kForm = "TFrmAnexo38";

AnnexVariants annexVariants()
{
    AnnexVariants v;
    v.period = PeriodRule::YearToDate;   // no date reaches the call; the place line is dated at the month's end
    v.header = HeaderRule::EntityClientGroup;
    v.placeDate = PlaceDateRule::LastDayOfMonth;
    v.signatures = SignatureRule::EntityAware;
    v.rightBlock = false;
    return v;
}

class TFrmAnexo38 : public AnnexForm {
public:
    TFrmAnexo38() : AnnexForm(kForm, "  VELMAR - Anexo 38 (Anual)", annexVariants()) {}

protected:
    void generate(AnnexRun& run) override
    {
        const WorkingContext& ctx = run.context();
        const SqlFragment sql = in13Call("SPX_RO_IN13_TC38", ctx, {ctx.edVingrupo, ctx.edVinCodigo});
        run.setMain(run.query(sql, exactMoney({"OUT_VLCONVENIO", "OUT_VLARRECADADO", "OUT_VLNAOREPASSADO"})));
    }
};

ReportRegistration registration{kForm, make<TFrmAnexo38>};

}  // namespace

}  // namespace velmar::reports
