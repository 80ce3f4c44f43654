// Anexo TC-08, "ROL DE RESPONSÁVEIS POR DESVIOS, ALCANCES E PAGAMENTOS INDEVIDOS": the
// advances and per-diems whose accounts were still open at the end of the month, with the
// amount to be accounted for and the last reimbursement measure, and the grand total.
// Rows from the installed procedure SPX_RO_IN13_TC08 (or its entity variant), which first
// brings outdated accountability totals up to date: that adjustment is written in the run's
// transaction and committed with it. Its built-in layout is TFrmAnexo08.json beside this file.

#include "data/WorkingContext.h"
#include "reports/AnnexForm.h"
#include "reports/ReportRegistry.h"
#include "reports/lc101/ProcedimentosIn13.h"

namespace velmar::reports {

namespace {

constexpr auto kForm = "TFrmAnexo08";

AnnexVariants variantesDoAnexo()
{
    AnnexVariants v;
    v.periodo = PeriodRule::January;   // only the end of the month is used
    v.cabecalho = HeaderRule::EntityClientGroup;
    v.localData = PlaceDateRule::TodayLong;
    v.assinaturas = SignatureRule::EntityAware;
    v.blocoDireito = false;
    return v;
}

class TFrmAnexo08 : public AnnexForm {
public:
    TFrmAnexo08() : AnnexForm(kForm, "  VELMAR Anexo 08", variantesDoAnexo()) {}

protected:
    void gera(AnnexRun& run) override
    {
        // Rows in the procedure's own order: commitment date, then number.
        const WorkingContext& ctx = run.contexto();
        const SqlFragment sql =
            chamadaIn13("SPX_RO_IN13_TC08", ctx, {ctx.edVingrupo, ctx.edVinCodigo, run.periodo().fim});
        run.setPrincipal(run.consulta(sql, dinheiroExato({"OUT_CONCEDIDO", "OUT_PRESTADO", "OUT_INSCRITO"})));
    }
};

ReportRegistration registration{kForm, make<TFrmAnexo08>};

}  // namespace

}  // namespace velmar::reports
