// Anexos 22, 23 and 24, the annual statements of asset accounts: one line per account with its
// balance of the previous exercise, the movements of the exercise and the balance carried
// to the next, "TOTAL GERAL" with the column sums, the place line dated at the end of the
// month and two signature blocks. One form for the family; the table below says what each
// annex reads and whose names it prints, and each annex has its own form name and built-in
// layout (TFrmAnexo22.json, TFrmAnexo23.json, TFrmAnexo24.json beside this file: title, number
// and columns).
//
//   22  realizable financial-asset accounts from SPX_RO_IN13_TC22; the entity is ignored in
//       the unit line, the signatures and the data.
//   23  permanent-asset accounts from SPX_RO_IN13_TC23 (or its entity variant), rolled up to
//       their five-digit synthetic account of the court's chart and summed across entities.
//   24  securities and shares held as permanent assets, from the information file
//       "ROIN13TC24.XML" as last saved, in the order of the account text; the entity is
//       ignored in the unit line and the data but signs.

#include "data/WorkingContext.h"
#include "reports/AnnexForm.h"
#include "reports/ReportRegistry.h"
#include "reports/lc101/In13Procedures.h"
#include "reports/lc101/InformationFiles.h"

namespace velmar::reports {

namespace {

void realizableAccounts(AnnexRun& run)
{
    const WorkingContext& ctx = run.context();
    const SqlFragment sql{QStringLiteral("SELECT * FROM SPX_RO_IN13_TC22(?, ?)"), {ctx.edVingrupo, ctx.edVinCodigo}};
    run.setMain(run.query(sql, exactMoney({"OUT_SALDO_ANTERIOR", "OUT_INSCRICAO", "OUT_BAIXA", "OUT_SALDO_ATUAL"})));
}

// A procedure row joins every chart account whose first nine characters are its synthetic
// code, and a row without such an account is dropped.
void permanentAccounts(AnnexRun& run)
{
    const WorkingContext& ctx = run.context();
    const SqlFragment source = in13Source("SPX_RO_IN13_TC23", ctx, {ctx.edVingrupo, ctx.edVinCodigo});
    SqlFragment sql;
    sql.sql = QStringLiteral(
                  "SELECT SUBSTRING(A.OUT_BALCO FROM 1 FOR 5)||'0000' AS BALCO,     PC.TITCO AS TITCO, "
                  "SUBSTRING(A.OUT_BALCO FROM 1 FOR 5)||'0000'||'     '||PC.TITCO AS OUT_CONTA,     "
                  "SUM(A.OUT_SALDO_ANTERIOR) AS OUT_SALDO_ANTERIOR,     "
                  "SUM(A.OUT_INSCRICAO_RESULTANTE) AS OUT_INSCRICAO_RESULTANTE,     "
                  "SUM(A.OUT_INSCRICAO_INDEPENDENTE) AS OUT_INSCRICAO_INDEPENDENTE,     "
                  "SUM(A.OUT_BAIXA_RESULTANTE) AS OUT_BAIXA_RESULTANTE,     "
                  "SUM(A.OUT_BAIXA_INDEPENDENTE) AS OUT_BAIXA_INDEPENDENTE,     "
                  "SUM(A.OUT_SALDO_ATUAL) AS OUT_SALDO_ATUAL FROM ")
              + source.sql
              + QStringLiteral(
                  " A INNER JOIN CONPLA_TCE PC ON CAST(SUBSTRING(PC.BALCO FROM 1 FOR 9) AS VARCHAR(9)) = "
                  "CAST((SUBSTRING(A.OUT_BALCO FROM 1 FOR 5) || '0000') AS VARCHAR(9)) GROUP BY 1,2 ORDER BY 1, 2");
    sql.params = source.params;
    run.setMain(run.query(sql, exactMoney({"OUT_SALDO_ANTERIOR", "OUT_INSCRICAO_RESULTANTE", "OUT_INSCRICAO_INDEPENDENTE",
                                           "OUT_BAIXA_RESULTANTE", "OUT_BAIXA_INDEPENDENTE", "OUT_SALDO_ATUAL"})));
}

// The file's rows of the binding typed, matched exactly (a code without a group matches all).
void securitiesFile(AnnexRun& run) { printInformationFile(run, QStringLiteral("24"), exactBinding(run.context())); }

struct AssetStatement {
    const char* form;
    const char* title;   // title panel
    HeaderRule header;
    SignatureRule signatures;
    void (*rows)(AnnexRun&);
};

constexpr AssetStatement kStatements[] = {
    {"TFrmAnexo22", "  VELMAR - Anexo 22 (Anual)", HeaderRule::ClientGroup, SignatureRule::ClientOnly, realizableAccounts},
    {"TFrmAnexo23", "  VELMAR - Anexo 23 (Anual)", HeaderRule::EntityClientGroup, SignatureRule::EntityAware,
     permanentAccounts},
    {"TFrmAnexo24", "  VELMAR - Anexo 24 (Anual)", HeaderRule::ClientGroup, SignatureRule::EntityAware, securitiesFile},
};

AnnexVariants annexVariants(const AssetStatement& statement)
{
    AnnexVariants v;
    v.period = PeriodRule::YearToDate;   // no date reaches the data; the place line is dated at the month's end
    v.header = statement.header;
    v.placeDate = PlaceDateRule::LastDayOfMonth;
    v.signatures = statement.signatures;
    v.rightBlock = false;
    return v;
}

class AssetStatementForm : public AnnexForm {
public:
    explicit AssetStatementForm(const AssetStatement& statement)
        : AnnexForm(statement.form, statement.title, annexVariants(statement)), rows_(statement.rows)
    {
    }

protected:
    void generate(AnnexRun& run) override { rows_(run); }

private:
    void (*rows_)(AnnexRun&);
};

ReportRegistration registration{kStatements, make<AssetStatementForm>};

}  // namespace

}  // namespace velmar::reports
