#include "reports/lc101/TFrmAnexo10.h"

#include "data/WorkingContext.h"
#include "reports/ReportRegistry.h"
#include "reports/lc101/ProcedimentosIn13.h"

namespace velmar::reports {

namespace {

ReportRegistration registration10A{"TFrmAnexo10A", [] { return std::make_unique<TFrmAnexo10>('A'); }};
ReportRegistration registration10B{"TFrmAnexo10B", [] { return std::make_unique<TFrmAnexo10>('B'); }};

AnnexVariants variantesDoAnexo()
{
    AnnexVariants v;
    v.periodo = PeriodRule::Monthly;   // only the place line uses the month: the rows are those of 31 December
    v.cabecalho = HeaderRule::EntityClientGroup;
    v.localData = PlaceDateRule::LastDayOfMonth;
    v.assinaturas = SignatureRule::EntityAware;
    v.blocoDireito = false;
    return v;
}

}  // namespace

TFrmAnexo10::TFrmAnexo10(QChar anexo)
    : AnnexForm(QStringLiteral("TFrmAnexo10") + anexo, QStringLiteral("  VELMAR - Anexo 10%1 (Anual)").arg(anexo),
                variantesDoAnexo()),
      anexo_(anexo)
{
}

void TFrmAnexo10::gera(AnnexRun& run)
{
    const WorkingContext& ctx = run.contexto();
    // Sorted for the group on the budget unit.
    const SqlFragment sql = chamadaIn13("SPX_RO_IN13_TC10", ctx, {QString(anexo_), ctx.edVingrupo, ctx.edVinCodigo},
                                        " ORDER BY OUT_UNIDADE, OUT_FORNECEDOR, OUT_EMPENHO");
    run.setPrincipal(run.consulta(sql));
}

}  // namespace velmar::reports
