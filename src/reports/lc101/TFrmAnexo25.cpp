// Anexo 25, "DEMONSTRATIVO DAS OBRAS REALIZADAS NÃO INCORPORÁVEIS AO PATRIMÔNIO": the
// commitments of the exercise for works and installations (category 4.4.90.51) that are not
// to be incorporated into the assets, with the functional-programmatic classification, the
// description and location of the work read from the commitment's object ("description
// (location)") and the net committed value, with the total. Its built-in layout is
// TFrmAnexo25.json beside this file.

#include "data/Conversion.h"
#include "data/WorkingContext.h"
#include "reports/AnnexForm.h"
#include "reports/ReportRegistry.h"

namespace velmar::reports {

namespace {

constexpr auto kForm = "TFrmAnexo25";

AnnexVariants annexVariants()
{
    AnnexVariants v;
    v.period = PeriodRule::YearToDate;   // no date enters the statement: the whole exercise
    v.header = HeaderRule::EntityClientGroup;
    v.placeDate = PlaceDateRule::LastDayOfMonth;
    v.signatures = SignatureRule::EntityAware;
    v.rightBlock = false;
    return v;
}

// The net committed value; a commitment never annulled may have no ANULA.
const QString kNet = "(A.VADEM - COALESCE(A.ANULA, 0))";

// QREMPENHOSCalcFields: the object reads "description (location)". The description is what
// comes before the first "(", the location what lies between it and the first ")"; each is
// empty when its parenthesis is missing, the location also when the ")" comes first.
void QREMPENHOSCalcFields(CalcRow& row)
{
    const QString produ = row.text("PRODU");
    const qsizetype open = produ.indexOf('(');
    const qsizetype close = produ.indexOf(')');
    row.set("DESCRICAO", open < 0 ? QString() : produ.left(open));
    row.set("LOCALIZACAO", open < 0 || close < open ? QString() : produ.mid(open + 1, close - open - 1));
}

class TFrmAnexo25 : public AnnexForm {
public:
    TFrmAnexo25() : AnnexForm(kForm, "  VELMAR - Anexo 25 (Anual)", annexVariants()) {}

protected:
    void generate(AnnexRun& run) override
    {
        const WorkingContext& ctx = run.context();
        SqlFragment sql{"SELECT A.NEMPG, B.CFPRO, A.PRODU, " + kNet + " AS VALOR FROM DESPES A "
                        "LEFT JOIN DESDIS B ON (B.FICHA = A.FICHA) WHERE B.CATEC LIKE '4.4.90.51%'",
                        {}};
        if (ctx.hasEntity()) {
            sql.sql += " AND B.EMPRESA = ?";
            sql.params.push_back(typedInteger(ctx.VarEntidade));
        }
        sql.sql += " AND (A.INCORPA = 'N' OR A.INCORPA IS NULL) AND A.TPEM IN ('OR', 'ES', 'GL') AND CAST(" + kNet
                   + " AS NUMERIC(15, 2)) > 0";
        // The binding of this annex is matched exactly, not as a prefix.
        const QString group = ctx.edVingrupo.trimmed(), code = ctx.edVinCodigo.trimmed();
        if (!group.isEmpty()) {
            sql.sql += " AND A.VINGRUPO = ?";
            sql.params.push_back(group);
        }
        if (!code.isEmpty()) {
            sql.sql += " AND A.VINCODIGO = ?";
            sql.params.push_back(code);
        }
        sql.sql += " ORDER BY A.NEMPG, A.PKEMP";
        run.setMain(run.query(sql, {{"DESCRICAO", "LOCALIZACAO"}, QREMPENHOSCalcFields}));
    }
};

ReportRegistration registration{kForm, make<TFrmAnexo25>};

}  // namespace

}  // namespace velmar::reports
