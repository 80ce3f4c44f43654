// Anexo TC-19, "RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS": the month's payments as the
// cheques split them over the commitments, one line per date, bank account, cheque, payment
// order, object, creditor and process with the sum paid, in the order of date and cheque.
// Its built-in layout is TFrmAnexo19.json beside this file.

#include "reports/AnnexForm.h"
#include "reports/ReportRegistry.h"
#include "reports/lc101/MonthlyExpense.h"

namespace velmar::reports {

namespace {

constexpr auto kForm = "TFrmAnexo19";

class TFrmAnexo19 : public AnnexForm {
public:
    TFrmAnexo19() : AnnexForm(kForm, "  VELMAR Anexo 19", monthlyExpenseVariants(FilterStyle::And)) {}

protected:
    void generate(AnnexRun& run) override
    {
        SqlFragment sql{"SELECT A.DTLAN AS DTPAG, A.CONTA, A.CHEQN, A.ORDPG, DESPES.PRODU, DESFOR.NOME, "
                        "DESPES.PROC AS PROCESSO, SUM(A.VALOR) AS VALOR FROM RATEIO_PAGAMENTO A "
                        "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                        "INNER JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF WHERE A.DTLAN >= ? AND A.DTLAN <= ? ",
                        {run.period().inicio, run.period().fim}};
        sql += run.filter("DESPES");
        // Date and cheque, then bank account, payment order, process and creditor.
        sql.sql += " GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 1, 3, 2, 4, 7, 6";
        run.setMain(run.query(sql));
    }
};

ReportRegistration registration{kForm, make<TFrmAnexo19>};

}  // namespace

}  // namespace velmar::reports
