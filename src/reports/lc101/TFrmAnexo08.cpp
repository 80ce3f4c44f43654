// Anexo TC-08, "ROL DE RESPONSÁVEIS POR DESVIOS, ALCANCES E PAGAMENTOS INDEVIDOS": the
// advances and per-diems whose accounts were still open at the end of the month, with the
// amount to be accounted for and the last reimbursement measure, and the grand total.
// Rows from the installed procedure SPX_RO_IN13_TC08 (or its entity variant), which first
// brings outdated accountability totals up to date: that adjustment is written in the run's
// transaction and committed with it. Its built-in layout is TFrmAnexo08.json beside this file.

#include "data/WorkingContext.h"
#include "reports/AnnexForm.h"
#include "reports/ReportRegistry.h"
#include "reports/lc101/In13Procedures.h"

namespace velmar::reports {

namespace {

constexpr auto kForm = "TFrmAnexo08";

AnnexVariants annexVariants()
{
    AnnexVariants v;
    v.period = PeriodRule::January;   // only the end of the month is used
    v.header = HeaderRule::EntityClientGroup;
    v.placeDate = PlaceDateRule::TodayLong;
    v.signatures = SignatureRule::EntityAware;
    v.rightBlock = false;
    return v;
}

class TFrmAnexo08 : public AnnexForm {
public:
    TFrmAnexo08() : AnnexForm(kForm, "  VELMAR Anexo 08", annexVariants()) {}

protected:
    void generate(AnnexRun& run) override
    {
        // Rows in the procedure's own order: commitment date, then number.
        const WorkingContext& ctx = run.context();
        const SqlFragment sql =
            in13Call("SPX_RO_IN13_TC08", ctx, {ctx.edVingrupo, ctx.edVinCodigo, run.period().fim});
        run.setMain(run.query(sql, exactMoney({"OUT_CONCEDIDO", "OUT_PRESTADO", "OUT_INSCRITO"})));
    }
};

ReportRegistration registration{kForm, make<TFrmAnexo08>};

}  // namespace

}  // namespace velmar::reports
