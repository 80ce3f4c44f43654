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
#include "reports/lc101/In13Procedures.h"

namespace velmar::reports {

namespace {

struct Annex10 {
    const char* form;
    char letter;
};

constexpr Annex10 kAnnexes[] = {
    {"TFrmAnexo10A", 'A'},
    {"TFrmAnexo10B", 'B'},
};

AnnexVariants annexVariants()
{
    AnnexVariants v;
    v.period = PeriodRule::Monthly;   // only the place line uses the month: the rows are those of 31 December
    v.header = HeaderRule::EntityClientGroup;
    v.placeDate = PlaceDateRule::LastDayOfMonth;
    v.signatures = SignatureRule::EntityAware;
    v.rightBlock = false;
    return v;
}

class TFrmAnexo10 : public AnnexForm {
public:
    explicit TFrmAnexo10(const Annex10& annex)
        : AnnexForm(annex.form, QStringLiteral("  VELMAR - Anexo 10%1 (Anual)").arg(QChar(annex.letter)),
                    annexVariants()),
          letter_(annex.letter)
    {
    }

protected:
    void generate(AnnexRun& run) override
    {
        const WorkingContext& ctx = run.context();
        // Sorted for the group on the budget unit.
        const SqlFragment sql =
            in13Call("SPX_RO_IN13_TC10", ctx, {QString(QChar(letter_)), ctx.edVingrupo, ctx.edVinCodigo},
                        " ORDER BY OUT_UNIDADE, OUT_FORNECEDOR, OUT_EMPENHO");
        run.setMain(run.query(sql));
    }

private:
    char letter_;
};

ReportRegistration registration{kAnnexes, make<TFrmAnexo10>};

}  // namespace

}  // namespace velmar::reports
