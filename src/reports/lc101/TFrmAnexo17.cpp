// Anexo TC-17, "RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS": one line per payment of a
// commitment made in the month, with the commitment's type, number, date, expense element and
// project/activity, the bank account of the order's first cheque, the liquidation and payment
// dates, the creditor and the amount; then the month's payments split into budgetary,
// extra-budgetary and carried-over ("Restos a Pagar"). A payment of a dotation whose ledger
// account begins with 3211 is a commitment carried over from an earlier exercise: it shows
// "RP" with the previous exercise's element and project. Its built-in layout is
// TFrmAnexo17.json beside this file.

#include "data/WorkingContext.h"
#include "reports/AnnexForm.h"
#include "reports/ReportRegistry.h"
#include "reports/lc101/MonthlyExpense.h"

namespace velmar::reports {

namespace {

constexpr auto kForm = "TFrmAnexo17";

// The detail statement. The bank account is that of the order's first cheque (the lowest
// key); the liquidation date is the latest liquidation of the commitment and sub-commitment
// that is not an annulment, so a liquidation annulled and redone still gives one line.
const QString kDetail =
    "SELECT EXTRACT(DAY FROM A.DTPAG) AS DIA, DESPES.PROC AS PROCESSO, A.NEMPG, A.NUMSUB, DESPES.DATAE, "
    "(CASE WHEN DESDIS.BALCO LIKE '3211%' THEN 'RP' ELSE DESPES.TPEM END) AS TPEM, "
    "(CASE WHEN DESDIS.BALCO LIKE '3211%' THEN DESPES.CATEC_ANT ELSE DESPES.CATEC END) AS CATEC, "
    "(CASE WHEN DESDIS.BALCO LIKE '3211%' THEN SUBSTRING(DESPES.CFPRO_ANT FROM 13 FOR 4) ELSE DESDIS.PROJATIV END) "
    "AS PROJATIV, "
    "(SELECT FIRST 1 CHEQORD.CONTA FROM CHEQORD WHERE CHEQORD.ORDPG = A.ORDPG ORDER BY CHEQORD.PKCHEQ) AS CONTA, "
    "(SELECT MAX(VIEWLIQ.DATAE) FROM VIEWLIQ WHERE VIEWLIQ.PKEMP = A.PKEMP AND VIEWLIQ.NUMSUB = A.NUMSUB "
    "AND VIEWLIQ.VADEM > 0) AS VENCI, "
    "A.DTPAG, DESPES.CODIF, DESFOR.NOME, A.VAPAG, DESPES.SUBEM, A.ORDPG "
    "FROM VIEWVAPAG_ORDPG(?, ?) A "
    "INNER JOIN DESPES ON (DESPES.PKEMP=A.PKEMP) "
    "INNER JOIN DESFOR ON (DESFOR.CODIF=DESPES.CODIF) "
    "INNER JOIN DESDIS ON (DESDIS.FICHA=DESPES.FICHA) ";

// The summary figures: the month's payments of one kind of dotation.
struct SummaryFigure {
    const char* label;
    const char* condition;
};
const SummaryFigure kSummary[] = {
    {"PPOR", "EXTRA='N'"},
    {"PPEX", "EXTRA='S' AND DESDIS.BALCO NOT LIKE '3211%'"},
    {"PPRP", "EXTRA='S' AND DESDIS.BALCO LIKE '3211%'"},
};

// "Tipo - No. / Sub": type and number, with the sub-commitment when there is one.
void commitmentText(CalcRow& row)
{
    QString text = row.text("TPEM") + " - " + row.text("NEMPG");
    if (row.text("NUMSUB").toLongLong() > 0) text += "/" + row.text("NUMSUB");
    row.set("COMMITMENT", text);
}

class TFrmAnexo17 : public AnnexForm {
public:
    TFrmAnexo17() : AnnexForm(kForm, "  VELMAR Anexo 17", monthlyExpenseVariants(FilterStyle::Where)) {}

protected:
    void generate(AnnexRun& run) override
    {
        const Period& p = run.period();
        SqlFragment detail{kDetail, {p.inicio, p.fim}};
        detail += run.filter("DESPES");
        detail.sql += " ORDER BY 1, 2, 3, 4, A.ORDPG";
        run.setMain(run.query(detail, {{"COMMITMENT"}, commitmentText}));

        // The detail's filter rebuilt in AND style, on the payments view.
        FilterRule summaryRule = variants().filter;
        summaryRule.style = FilterStyle::And;
        const SqlFragment filter = RETORNA_FILTRO(summaryRule, "A", run.context());
        for (const SummaryFigure& figure : kSummary) {
            SqlFragment sum{QString("SELECT SUM(VAPAG) PAGO FROM VIEWVAPAG A INNER JOIN DESDIS ON DESDIS.FICHA=A.FICHA "
                                    "WHERE %1 AND DTPAG>=? AND DTPAG<=? ").arg(figure.condition),
                            {p.inicio, p.fim}};
            sum += filter;
            const SqlDataSource& rows = run.query(sum);
            const Currency value = engine::toCurrency(rows.value(0, 0)).value_or(Currency());
            run.hooks.variableValue(figure.label, [value](const engine::HookContext&) { return engine::Value(value); });
        }
    }
};

ReportRegistration registration{kForm, make<TFrmAnexo17>};

}  // namespace

}  // namespace velmar::reports
