// Anexos 10A and 10B, the commitments of the exercise still unpaid on 31 December and
// carried over (restos a pagar) by budget unit: 10A the liquidated amounts ("PROCESSADOS"),
// with the bank account of the binding that covers each amount in the last year of a
// municipal term; 10B the unliquidated ones ("NÃO PROCESSADOS"). One form, two annex
// letters (the table below): the letter reaches the installed procedure SPX_RO_IN13_TC10
// (or its entity variant), and each letter has its own form name and built-in layout
// (TFrmAnexo10A.json, TFrmAnexo10B.json beside this file: texts and bank columns).

#include "data/WorkingContext.h"
#include "reports/AnnexForm.h"
#include "reports/ReportRegistry.h"
#include "reports/lc101/ProcedimentosIn13.h"

namespace velmar::reports {

namespace {

struct Anexo10 {
    const char* form;
    char letra;
};

constexpr Anexo10 kAnexos[] = {
    {"TFrmAnexo10A", 'A'},
    {"TFrmAnexo10B", 'B'},
};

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

class TFrmAnexo10 : public AnnexForm {
public:
    explicit TFrmAnexo10(const Anexo10& anexo)
        : AnnexForm(anexo.form, QStringLiteral("  VELMAR - Anexo 10%1 (Anual)").arg(QChar(anexo.letra)),
                    variantesDoAnexo()),
          letra_(anexo.letra)
    {
    }

protected:
    void gera(AnnexRun& run) override
    {
        const WorkingContext& ctx = run.contexto();
        // Sorted for the group on the budget unit.
        const SqlFragment sql =
            chamadaIn13("SPX_RO_IN13_TC10", ctx, {QString(QChar(letra_)), ctx.edVingrupo, ctx.edVinCodigo},
                        " ORDER BY OUT_UNIDADE, OUT_FORNECEDOR, OUT_EMPENHO");
        run.setPrincipal(run.consulta(sql));
    }

private:
    char letra_;
};

ReportRegistration registration{kAnexos, make<TFrmAnexo10>};

}  // namespace

}  // namespace velmar::reports
