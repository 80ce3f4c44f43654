// Anexo TC-02, "DEMONSTRATIVO ANALÍTICO DA CONTA BANCOS": every bank account detail whose
// ledger account begins with 311 or 312, with its description and bank and its cash-ledger
// balance up to the end of the month, grouped by ledger group ("Total Banco") with the grand
// total. The launcher's question ("ImpZeradas") says whether accounts with a zero balance are
// listed; the print settings give the order of the accounts. Its built-in layout is
// TFrmAnexo02.json beside this file.

#include "data/WorkingContext.h"
#include "reports/AnnexForm.h"
#include "reports/ReportRegistry.h"

namespace velmar::reports {

namespace {

constexpr auto kForm = "TFrmAnexo02";

AnnexVariants annexVariants()
{
    AnnexVariants v;
    v.period = PeriodRule::January;
    v.filter = FilterRule{"DESCON", FilterStyle::And};
    v.header = HeaderRule::EntityClientGroup;
    v.placeDate = PlaceDateRule::LastDayOfMonth;
    v.signatures = SignatureRule::EntityAware;
    v.rightBlock = true;
    return v;
}

// The balance of a detail: money in less money out of every cash-ledger row of the exercise
// up to the month of reference (bound as an integer), 0 without rows.
SqlFragment balance(int month)
{
    return {"COALESCE((SELECT SUM(CAST(ORDCAI.CREDI AS NUMERIC(14,2)) - CAST(ORDCAI.DEBIT AS NUMERIC(14,2))) "
            "FROM ORDCAI WHERE ORDCAI.CONTA = DD.CONTA AND ORDCAI.CONTAD = DD.CONTAD "
            "AND EXTRACT(MONTH FROM ORDCAI.DTLAN) <= ?), 0)",
            {month}};
}

class TFrmAnexo02 : public AnnexForm {
public:
    TFrmAnexo02() : AnnexForm(kForm, "  VELMAR Anexo 02", annexVariants()) {}

    // The sort keys of an ordering code (`TC02ORDEM`), completed so that no two rows tie:
    // 0 group and ledger account, 1 group and bank account, 2 group, bank and bank account,
    // any other group alone; then ledger account, bank account and detail number.
    static QString ordering(int code)
    {
        switch (code) {
        case 1: return " ORDER BY 1, 6, 3, DD.CONTAD ";
        case 2: return " ORDER BY 1, 5, 6, 3, DD.CONTAD ";
        default: return " ORDER BY 1, 3, 6, DD.CONTAD ";
        }
    }

protected:
    void generate(AnnexRun& run) override
    {
        SqlFragment sql{"SELECT (SUBSTRING(DD.BALCO_KLAV FROM 1 FOR 4)||'00') AS GRUPO, "
                        "(SELECT CONPLA.TITCO FROM CONPLA WHERE CONPLA.BALCO = SUBSTRING(DD.BALCO_KLAV FROM 1 FOR 4)||'00') "
                        "AS NOMEGRUPO, DD.BALCO_KLAV AS BALCO, "
                        "COALESCE(DD.DESCRICAO, '')||' - '||COALESCE(BANCOS.NOME, '') AS NOME, DESCON.BANCO, DESCON.CONTA, ",
                        {}};
        sql += balance(run.month());
        sql.sql += " AS SALDO FROM DESCON_DETALHE DD INNER JOIN DESCON ON DESCON.CONTA = DD.CONTA "
                   "LEFT JOIN BANCOS ON (DESCON.BANCO = BANCOS.BANCO) "
                   "WHERE SUBSTRING(DD.BALCO_KLAV FROM 1 FOR 3) IN ('311', '312') ";
        sql += run.filter("DD");
        if (run.option("ImpZeradas") != QLatin1String("Sim")) {
            sql.sql += " AND ";
            sql += balance(run.month());
            sql.sql += " <> 0 ";
        }
        sql.sql += ordering(run.context().VarTC02Ordem);
        run.setMain(run.query(sql));
        // "Saldo em" the last day of the month.
        const QString saldoEm = run.period().fim.toString("dd/MM/yyyy");
        run.hooks.beforeBand("colunas", [saldoEm](const engine::HookContext& c) { c.setText("ppLabel19", saldoEm); });
    }
};

ReportRegistration registration{kForm, make<TFrmAnexo02>};

}  // namespace

}  // namespace velmar::reports
