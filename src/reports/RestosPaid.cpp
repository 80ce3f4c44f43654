/*
 * Lists carried-over commitments paid in the period. The member adds conditions, may replace the
 * RECUR expression and may put one sort key ahead of the fixed order.
 */
#include "reports/RestosPaid.h"

#include "reports/FamilyCommon.h"

namespace velmar::reports {

namespace {

// %1 receives the RECUR expression; the WHERE is left open so the member's conditions can extend
// it.
const char* const kPayments =
    "SELECT A.NEMPG, A.NUMSUB, DESPES.PROC AS PROCESSO, A.DTLAN AS DTPAG, A.CONTA, A.VALOR AS VAPAG, "
    "DESPES.VADEM, A.ORDPG, DESFOR.NOME, DESPES.CATEC_ANT AS CATEC, DESPES.CFPRO_ANT AS CFPRO, %1 AS RECUR "
    "FROM RATEIO_PAGAMENTO A "
    "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
    "INNER JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
    "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
    "INNER JOIN DESCON ON DESCON.CONTA = A.CONTA "
    "WHERE A.DTLAN BETWEEN ? AND ? AND DESDIS.BALCO LIKE '3211%'";

}  // namespace

void RestosPaidForm::generate(AnnexRun& run)
{
    const QString recur = member().recur ? QString::fromUtf8(member().recur) : QStringLiteral("DESCON.RECUR");
    // With orderFirst "DESCON.RECUR" the order becomes DESCON.RECUR, A.DTLAN, A.NEMPG, A.NUMSUB,
    // A.CONTA.
    const QString order = member().orderFirst ? QString::fromUtf8(member().orderFirst) + QStringLiteral(", ") : QString();
    // The member's conditions follow the carry-over test directly, so they must start with " AND".
    const SqlFragment sql{QString::fromUtf8(kPayments).arg(recur) + QString::fromUtf8(member().conditions)
                              + QStringLiteral(" ORDER BY ") + order + QStringLiteral("A.DTLAN, A.NEMPG, A.NUMSUB, A.CONTA"),
                          {run.period().inicio, run.period().fim}};
    run.setMain(run.query(sql, commitmentNumber()));
    showByYear(run, member().shown);
}

}  // namespace velmar::reports
