// Anexo XI B: what the exercise authorised, committed, liquidated and paid on every budgetary
// FUNDEB allocation (types FM and FO), grouped by subfunction and ordered by project-activity,
// category and allocation. No date limits the sums: the month of reference shows only in the
// header and the place line. Allocations whose subfunction or project-activity has no row in
// its table stay unlisted.
//
// Committed excludes the RD commitments and what belongs to them: an original (no PKEMPA)
// belongs to none, and a commitment without a type is not RD. Liquidated and paid are summed
// per allocation in subqueries, so no join multiplies them.

#include "reports/FamilyCommon.h"
#include "reports/ReportRegistry.h"

namespace velmar::reports {

namespace {

const char* const kAllocations =
    "SELECT DS.SUBFUNCAO || ' - ' || COALESCE(SF.NOME, '') AS SUBFUNCAO, "
    "DS.PROJATIV || ' - ' || COALESCE(PA.NOME, '') AS PROJATIV, DS.CATEC, "
    "COALESCE(DS.DOTAC, 0) + COALESCE(DS.ALTDO, 0) AS AUTORIZADO, "
    "COALESCE((SELECT SUM(P.VADEM) FROM DESPES P WHERE P.FICHA = DS.FICHA AND P.TPEM IS DISTINCT FROM 'RD' "
    "AND NOT EXISTS (SELECT 1 FROM DESPES R WHERE R.PKEMP = P.PKEMPA AND R.TPEM = 'RD')), 0) AS EMPENHADO, "
    "COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L INNER JOIN DESPES P ON P.PKEMP = L.PKEMP "
    "WHERE P.FICHA = DS.FICHA), 0) AS LIQUIDADO, "
    "COALESCE((SELECT SUM(V.VAPAG) FROM VIEWVAPAG V WHERE V.FICHA = DS.FICHA), 0) AS PAGO "
    "FROM DESDIS DS "
    "INNER JOIN TABSUBFUNCAO SF ON SF.SUBFUNCAO = DS.SUBFUNCAO "
    "INNER JOIN TABPROJATIV PA ON PA.PROJATIV = DS.PROJATIV "
    "WHERE DS.EXTRA = 'N' AND DS.TIPO IN ('FM', 'FO') "
    "ORDER BY DS.SUBFUNCAO, DS.PROJATIV, DS.CATEC, DS.FICHA";

class TFrmEnsino11B : public AnnexForm {
public:
    TFrmEnsino11B() : AnnexForm(QStringLiteral("TFrmEnsino11B"), QStringLiteral("  VELMAR ENSINO - ANEXO XI B"),
                                in14Variants(HeaderRule::EntityClient)) {}

protected:
    void generate(AnnexRun& run) override
    {
        run.setMain(run.query({QString::fromLatin1(kAllocations)}));
        run.hooks.fieldText(QStringLiteral("totaisSubfuncao"),
                            [](const engine::HookContext&, const engine::Value&, const QString& text) {
                                return QStringLiteral("TOTAIS ") + text;
                            });
    }
};

ReportRegistration registration{QStringLiteral("TFrmEnsino11B"), make<TFrmEnsino11B>};

}  // namespace

}  // namespace velmar::reports
