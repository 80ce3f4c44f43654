// Anexo XI C: the financial movement of the FUNDEB accounts over the whole exercise, the
// split of its spending between teachers' pay and other expenses, and its spending on youth
// and adult education, in three sections the procedure SPX_RO_IN22_TC11C computes. No date
// limits the sums: the month of reference shows only in the header and the place line.

#include "reports/FamilyCommon.h"
#include "reports/ReportRegistry.h"

namespace velmar::reports {

namespace {

class TFrmEnsino11C : public AnnexForm {
public:
    TFrmEnsino11C() : AnnexForm(QStringLiteral("TFrmEnsino11C"), QStringLiteral("  VELMAR ENSINO - ANEXO XI C"),
                                in14Variants(HeaderRule::EntityClient)) {}

protected:
    void generate(AnnexRun& run) override
    {
        for (int section = 1; section <= 3; ++section)
            run.addSource(QStringLiteral("qrySecao%1").arg(section),
                          run.query({QStringLiteral("SELECT * FROM SPX_RO_IN22_TC11C(?) ORDER BY OUT_SEQUENCIA"),
                                     {std::int64_t(section)}}));
        // Everything stands in the summary: the main list has no rows of its own.
        run.setMain(std::make_unique<engine::MemoryDataSource>());
    }
};

ReportRegistration registration{QStringLiteral("TFrmEnsino11C"), make<TFrmEnsino11C>};

}  // namespace

}  // namespace velmar::reports
