// Anexo TC-18, "QUADRO DEMONSTRATIVO DAS ALTERAÇÕES ORÇAMENTÁRIAS": every decree of the
// exercise that changed the budget, with its law, the additional credits it opened and the
// resources it indicated, and the column totals. Rows from the installed procedure
// SPX_RO_IN13_TC18 (or its entity variant), by decree date; the procedure first gives the
// budgetary dotations still without one their credit type, written in the run's transaction
// and committed with it. Whatever the month, the report covers the whole exercise: the month
// only dates the place line. The box asks whether to print the reallocations
// (`ImpRemanejamento`); "Não" leaves the decrees the procedure marks as reallocations out.
// Its built-in layout is TFrmAnexo18.json beside this file.

#include "data/WorkingContext.h"
#include "reports/AnnexForm.h"
#include "reports/ReportRegistry.h"
#include "reports/lc101/In13Procedures.h"

namespace velmar::reports {

namespace {

constexpr auto kForm = "TFrmAnexo18";

AnnexVariants annexVariants()
{
    AnnexVariants v;
    v.period = PeriodRule::YearToDate;
    v.header = HeaderRule::EntityClientGroup;
    v.monthLine = MonthLineRule::Exercise;
    v.placeDate = PlaceDateRule::LastDayLong;
    v.signatures = SignatureRule::EntityAware;
    v.rightBlock = false;
    return v;
}

class TFrmAnexo18 : public AnnexForm {
public:
    TFrmAnexo18() : AnnexForm(kForm, "  VELMAR - Anexo 18 (Anual)", annexVariants()) {}

protected:
    void generate(AnnexRun& run) override
    {
        const WorkingContext& ctx = run.context();
        SqlFragment sql = in13Call("SPX_RO_IN13_TC18", ctx, {ctx.edVingrupo, ctx.edVinCodigo});
        const QString nao = QStringLiteral("Não");
        if (run.option(QStringLiteral("ImpRemanejamento")) == nao) {
            sql.sql += QStringLiteral(" WHERE OUT_REMANEJAMENTO = ?");
            sql.params.push_back(nao);
        }
        run.setMain(run.query(sql, exactMoney({"OUT_DESTINO_SUPLEMENTAR", "OUT_DESTINO_ESPECIAL",
                                               "OUT_DESTINO_EXTRAORDINARIO", "OUT_ORIGEM_SUPERAVIT",
                                               "OUT_ORIGEM_EXCESSO", "OUT_ORIGEM_ANULACAO", "OUT_ORIGEM_OPERACAO",
                                               "OUT_ORIGEM_VINCULADO"})));
    }
};

ReportRegistration registration{kForm, make<TFrmAnexo18>};

}  // namespace

}  // namespace velmar::reports
