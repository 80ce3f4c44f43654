#include "reports/lc101/TFrmAnexo13.h"

#include "data/WorkingContext.h"
#include "reports/ReportRegistry.h"
#include "reports/lc101/ProcedimentosIn13.h"

namespace velmar::reports {

namespace {

ReportRegistration registration{"TFrmAnexo13", [] { return std::make_unique<TFrmAnexo13>(); }};

AnnexVariants variantesDoAnexo()
{
    AnnexVariants v;
    v.periodo = PeriodRule::YearToDate;
    v.cabecalho = HeaderRule::EntityClientGroup;
    v.localData = PlaceDateRule::TodayLong;
    v.assinaturas = SignatureRule::EntityAware;
    v.blocoDireito = false;
    return v;
}

}  // namespace

TFrmAnexo13::TFrmAnexo13() : AnnexForm("TFrmAnexo13", "  VELMAR - Anexo 13 (Anual)", variantesDoAnexo()) {}

void TFrmAnexo13::gera(AnnexRun& run)
{
    // The binding group as typed is the destination of the stock movements; the code is not used.
    const SqlFragment sql = chamadaIn13("SPX_RO_IN13_TC13", run.contexto(),
                                        {run.contexto().edVingrupo, run.periodo().inicio, run.periodo().fim},
                                        " ORDER BY OUT_DESCRICAO");
    run.setPrincipal(run.consulta(sql, dinheiroExato({"OUT_VLUNITARIO", "OUT_VLSALDOATUAL"})));
}

}  // namespace velmar::reports
