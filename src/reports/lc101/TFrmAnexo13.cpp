// Anexo TC-13, "INVENTÁRIO DO ESTOQUE EM ALMOXARIFADO": every product of the warehouse with
// stock from 1 January to the end of the month, its quantity, unit, description, average
// unit price and stock value, with the total stock value. Rows from the installed procedure
// SPX_RO_IN13_TC13 (or its entity variant); the binding-group box fills its destination.
// Its built-in layout is TFrmAnexo13.json beside this file.

#include "data/WorkingContext.h"
#include "reports/AnnexForm.h"
#include "reports/ReportRegistry.h"
#include "reports/lc101/In13Procedures.h"

namespace velmar::reports {

namespace {

constexpr auto kForm = "TFrmAnexo13";

AnnexVariants annexVariants()
{
    AnnexVariants v;
    v.period = PeriodRule::YearToDate;
    v.header = HeaderRule::EntityClientGroup;
    v.placeDate = PlaceDateRule::TodayLong;
    v.signatures = SignatureRule::EntityAware;
    v.rightBlock = false;
    return v;
}

class TFrmAnexo13 : public AnnexForm {
public:
    TFrmAnexo13() : AnnexForm(kForm, "  VELMAR - Anexo 13 (Anual)", annexVariants()) {}

protected:
    void generate(AnnexRun& run) override
    {
        // The binding group as typed is the destination of the stock movements; the code is not used.
        const SqlFragment sql = in13Call("SPX_RO_IN13_TC13", run.context(),
                                            {run.context().edVingrupo, run.period().inicio, run.period().fim},
                                            " ORDER BY OUT_DESCRICAO");
        run.setMain(run.query(sql, exactMoney({"OUT_VLUNITARIO", "OUT_VLSALDOATUAL"})));
    }
};

ReportRegistration registration{kForm, make<TFrmAnexo13>};

}  // namespace

}  // namespace velmar::reports
