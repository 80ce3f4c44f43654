// Anexo TC-01 from 2013 on, "B A L A N C E T E": the monthly balances the accounting system
// keeps per management unit (CONPLA_TCE_MES), added up per account of the court's chart, with
// the opening balance, the month's movement and the closing balance split into debit and
// credit. Only units 1 onwards are read (unit 0 holds their consolidation); with an entity
// selected the rows are that unit's. The binding boxes filter nothing here. Its built-in
// layout is TFrmAnexo01_2013.json beside this file.

#include "core/Dates.h"
#include "data/Conversion.h"
#include "data/WorkingContext.h"
#include "reports/AnnexForm.h"
#include "reports/ReportRegistry.h"

namespace velmar::reports {

namespace {

constexpr auto kForm = "TFrmAnexo01_2013";

AnnexVariants annexVariants()
{
    AnnexVariants v;
    v.period = PeriodRule::Monthly;   // only the last day of the month prints
    v.header = HeaderRule::EntityClientGroup;
    v.monthLine = MonthLineRule::AsListed;
    v.placeDate = PlaceDateRule::LastDayOfMonth;
    v.signatures = SignatureRule::EntityAware;
    v.rightBlock = true;
    return v;
}

// One side of a signed balance: the rows whose value, cast to two decimals first, is positive
// (debit) or negative (credit, its sign removed), added up.
QString balanceSide(const QString& column, bool debit, const QString& alias)
{
    const QString cast = "CAST(" + column + " AS NUMERIC(12, 2))";
    const QString value = debit ? cast : "CAST(" + column + " * -1 AS NUMERIC(12, 2))";
    return "SUM(CASE WHEN " + cast + (debit ? " > 0" : " < 0") + " THEN " + value + " ELSE 0 END) " + alias;
}

class TFrmAnexo01_2013 : public AnnexForm {
public:
    TFrmAnexo01_2013() : AnnexForm(kForm, "  VELMAR Anexo 01", annexVariants()) {}

protected:
    void generate(AnnexRun& run) override
    {
        const WorkingContext& ctx = run.context();
        // The month as the month list shows it begins with its two digits.
        const QString mes = monthListItem(run.month()).left(2);
        const QStringList columns{ctx.hasEntity() ? "A.UG" : "0 AS UG",
                                  "A.BALCO",
                                  "B.TITCO",
                                  "B.GRUPO SISTEMA",
                                  "B.TIPO",
                                  "B.D_C",
                                  balanceSide("A.SALDO_INICIAL", true, "SI_DB"),
                                  balanceSide("A.SALDO_INICIAL", false, "SI_CR"),
                                  "SUM(CAST(A.DEBIT AS NUMERIC(12, 2))) MV_DB",
                                  "SUM(CAST(A.CREDI AS NUMERIC(12, 2))) MV_CR",
                                  balanceSide("A.SALDO_FINAL", true, "SF_DB"),
                                  balanceSide("A.SALDO_FINAL", false, "SF_CR")};
        SqlFragment sql;
        sql.sql = "SELECT " + columns.join(", ") + " FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON (B.BALCO = A.BALCO)"
                  " WHERE A.UG <> 0 AND A.MES = ? ";
        sql.params.push_back(mes);
        if (ctx.hasEntity()) {
            sql.sql += "AND A.UG = ? ";
            sql.params.push_back(typedInteger(ctx.VarEntidade));
        }
        sql.sql += "GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 2";
        run.setMain(run.query(sql));
    }
};

ReportRegistration registration{kForm, make<TFrmAnexo01_2013>};

}  // namespace

}  // namespace velmar::reports
