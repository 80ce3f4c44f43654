#include "reports/lc101/TFrmAnexo08.h"

#include "data/WorkingContext.h"
#include "reports/ReportRegistry.h"
#include "reports/lc101/ProcedimentosIn13.h"

namespace velmar::reports {

namespace {

ReportRegistration registration{"TFrmAnexo08", [] { return std::make_unique<TFrmAnexo08>(); }};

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

}  // namespace

TFrmAnexo08::TFrmAnexo08() : AnnexForm("TFrmAnexo08", "  VELMAR Anexo 08", variantesDoAnexo()) {}

void TFrmAnexo08::gera(AnnexRun& run)
{
    // Rows in the procedure's own order: commitment date, then number.
    const WorkingContext& ctx = run.contexto();
    const SqlFragment sql = chamadaIn13("SPX_RO_IN13_TC08", ctx, {ctx.edVingrupo, ctx.edVinCodigo, run.periodo().fim});
    run.setPrincipal(run.consulta(sql, dinheiroExato({"OUT_CONCEDIDO", "OUT_PRESTADO", "OUT_INSCRITO"})));
}

}  // namespace velmar::reports
