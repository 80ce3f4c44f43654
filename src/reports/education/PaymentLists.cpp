// The FUNDEF-era payment lists of the page ENSINO, one line per payment of the month:
//   - Anexo 02 (TFrmEnsino2): every budgetary payment, whatever its education type, with the
//     amount paid in each "Acumulado" column; by programme, project-activity, category,
//     payment date, account, then payment order and commitment;
//   - Anexos 03 and 04 (TFrmEnsino3, TFrmEnsino4): infant and fundamental teaching
//     commitments carried over (ledger account 3211...) paid from an account of type "FA"
//     (Anexo 03) or "EA" (Anexo 04); by payment date, payment order and commitment;
//   - Anexo 05 (TFrmEnsino5): budgetary payments of commitments whose binding is an agreement,
//     with the agreement's number; by payment date, agreement number and commitment.
// The account of a payment order is that of its first cheque, the one with the lowest
// account; an order without cheques has none (and is then neither "FA" nor "EA").

#include "reports/AnnexForm.h"
#include "reports/ReportRegistry.h"
#include "reports/education/FundefEra.h"

namespace velmar::reports {

namespace {

const char* const kFirstCheque = "(SELECT MIN(CHEQORD.CONTA) FROM CHEQORD WHERE CHEQORD.ORDPG = A.ORDPG)";

// The commitment number, with its sub-number when there is one.
const char* const kCommitmentNumber =
    "(CASE WHEN COALESCE(A.NUMSUB, 0) <> 0 THEN A.NEMPG || '/' || A.NUMSUB ELSE CAST(A.NEMPG AS VARCHAR(12)) END)";

struct PaymentList {
    const char* form;
    const char* title;
    // After SELECT, and FROM ... WHERE ... with the period's first and last day as the first
    // parameters; {CONTA} stands for the first cheque's account, {NEMP} for the number.
    const char* columns;
    const char* source;
    const char* accountType; // the type of the first cheque's account, bound; null for none
    const char* order;
};

const PaymentList kLists[] = {
    {"TFrmEnsino2", "  VELMAR ENSINO - ANEXO II",
     "A.ORDPG, DESDIS.PROJATIV, DESPES.CATEC, {CONTA} AS CONTA, A.DTPAG, A.VAPAG",
     "FROM VIEWVAPAG_ORDPG(?, ?) A INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
     "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE COALESCE(DESDIS.EXTRA, 'N') <> 'S'",
     nullptr, " ORDER BY DESDIS.PROGRAMA, DESDIS.PROJATIV, DESPES.CATEC, A.DTPAG, 4, A.ORDPG, A.PKEMP, A.NUMSUB"},
    {"TFrmEnsino3", "  VELMAR ENSINO - ANEXO III",
     "A.ORDPG, DESPES.PROC AS PROCESSO, DESDIS.PROJATIV, {NEMP} AS NEMP, {CONTA} AS CONTA, A.VAPAG, A.DTPAG",
     "FROM VIEWVAPAG_ORDPG(?, ?) A INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
     "INNER JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
     "WHERE DESDIS.BALCO LIKE '3211%' AND DESPES.TIPO IN ('EI', 'EF') "
     "AND (SELECT DESCON.TIPO FROM DESCON WHERE DESCON.CONTA = {CONTA}) = ?",
     "FA", " ORDER BY A.DTPAG, A.ORDPG, A.NEMPG, A.NUMSUB"},
    {"TFrmEnsino4", "  VELMAR ENSINO - ANEXO IV",
     "A.ORDPG, DESPES.PROC AS PROCESSO, DESDIS.PROJATIV, {NEMP} AS NEMP, {CONTA} AS CONTA, A.VAPAG, A.DTPAG",
     "FROM VIEWVAPAG_ORDPG(?, ?) A INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
     "INNER JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
     "WHERE DESDIS.BALCO LIKE '3211%' AND DESPES.TIPO IN ('EI', 'EF') "
     "AND (SELECT DESCON.TIPO FROM DESCON WHERE DESCON.CONTA = {CONTA}) = ?",
     "EA", " ORDER BY A.DTPAG, A.ORDPG, A.NEMPG, A.NUMSUB"},
    // One line per payment even when several agreements share the binding: the first.
    {"TFrmEnsino5", "  VELMAR ENSINO - ANEXO V",
     "DESPES.PROC AS PROCESSO, (SELECT FIRST 1 CADCONV.NUMERO FROM CADCONV WHERE CADCONV.VINGRUPO = DESPES.VINGRUPO "
     "AND CADCONV.VINCODIGO = DESPES.VINCODIGO ORDER BY CADCONV.CODCONV) AS NUMERO, DESDIS.PROJATIV, {NEMP} AS NEMP, "
     "A.DTPAG, A.VAPAG",
     "FROM VIEWVAPAG A INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
     "INNER JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
     "WHERE A.DTPAG >= ? AND A.DTPAG <= ? AND COALESCE(DESDIS.EXTRA, 'N') <> 'S' AND EXISTS (SELECT 1 FROM CADCONV "
     "WHERE CADCONV.VINGRUPO = DESPES.VINGRUPO AND CADCONV.VINCODIGO = DESPES.VINCODIGO)",
     nullptr, " ORDER BY A.DTPAG, 2, A.NEMPG, A.NUMSUB"},
};

class PaymentListReport : public AnnexForm {
public:
    explicit PaymentListReport(const PaymentList& list)
        : AnnexForm(list.form, list.title, fundefEraVariants()), list_(list)
    {
    }

protected:
    void generate(AnnexRun& run) override
    {
        QString sql = "SELECT " + QString::fromUtf8(list_.columns) + " " + QString::fromUtf8(list_.source)
                      + QString::fromUtf8(list_.order);
        sql.replace("{CONTA}", QString::fromUtf8(kFirstCheque)).replace("{NEMP}", QString::fromUtf8(kCommitmentNumber));
        SqlFragment query{sql, {run.period().inicio, run.period().fim}};
        if (list_.accountType) query.params.emplace_back(QString::fromUtf8(list_.accountType));
        run.setMain(run.query(query));
    }

private:
    const PaymentList& list_;
};

ReportRegistration registration{kLists, make<PaymentListReport>};

}  // namespace

}  // namespace velmar::reports
