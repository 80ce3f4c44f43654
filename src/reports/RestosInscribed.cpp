#include "reports/RestosInscribed.h"

#include "data/WorkingContext.h"

namespace velmar::reports {

void RestosInscribedForm::generate(AnnexRun& run)
{
    const WorkingContext& ctx = run.context();
    // Equal supplier and commitment: the procedure's order, which the last two keys restate.
    const SqlFragment sql{QStringLiteral("SELECT * FROM ") + QString::fromUtf8(member().procedure)
                              + QStringLiteral("(?, ?) ORDER BY OUT_FORNECEDOR, OUT_EMPENHO, "
                                               "IIF(COALESCE(OUT_CONTA, '') = '', 1, 0), OUT_CONTA"),
                          {ctx.edVingrupo.trimmed(), ctx.edVinCodigo.trimmed()}};
    run.setMain(run.query(sql));
    showByYear(run, member().shown);
}

}  // namespace velmar::reports
