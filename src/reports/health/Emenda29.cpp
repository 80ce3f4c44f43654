// The EMENDA29 health lists, page "EMENDA29": paid expenses (02SD), restos a pagar paid (03SD)
// and expenses committed against agreements (04SD). Their layouts are TFrmAnexo02SD.json,
// TFrmAnexo03SD.json and TFrmAnexo04SD.json beside this file.
//
//   02SD  payments of the period of commitments whose budget record's functional code begins
//         with 10, restricted to the selected entity (no binding condition);
//   03SD  payments of the period of commitments whose budget record's ledger account begins
//         with 3211 (every carried-over commitment: there is no health condition);
//   04SD  commitments of the period of the health function whose binding is not of type 'RP',
//         without RD commitments nor the commitments that belong to one (`PKEMPA` the key
//         of an RD); an original commitment (no `PKEMPA`) belongs to none and is listed;
//         the entity is ignored.
//
// The bank account of a payment is the lowest account among the cheques of its order.

#include "reports/Emenda29List.h"
#include "reports/FamilyCommon.h"
#include "reports/ReportRegistry.h"

namespace velmar::reports {

namespace {

const char* const kPayments =
    "SELECT EXTRACT(DAY FROM A.DTPAG) AS DIA, A.NEMPG, A.NUMSUB, A.DTPAG, "
    "(SELECT MIN(CHEQORD.CONTA) FROM CHEQORD WHERE CHEQORD.ORDPG = A.ORDPG) AS CONTA, "
    "DESPES.VENCI, DESPES.DATAE, A.VAPAG, A.ORDPG, DESFOR.NOME, DESPES.PROC AS PROCESSO, DESPES.CATEC, "
    "DESDIS.PROJATIV "
    "FROM DESPES INNER JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
    "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
    "INNER JOIN VIEWVAPAG_ORDPG(?, ?) A ON A.PKEMP = DESPES.PKEMP ";
const char* const kPaymentOrder = " ORDER BY 1, 2, 3, A.ORDPG";

SqlFragment paidExpenses(const AnnexRun& run)
{
    SqlFragment sql{QString::fromUtf8(kPayments) + QStringLiteral("WHERE DESDIS.CFPRO LIKE '10%' "),
                    {run.period().inicio, run.period().fim}};
    sql += entityCondition(run.context(), QStringLiteral("DESDIS"));
    sql.sql += QString::fromUtf8(kPaymentOrder);
    return sql;
}

SqlFragment restosPaid(const AnnexRun& run)
{
    return {QString::fromUtf8(kPayments) + QStringLiteral("WHERE DESDIS.BALCO LIKE '3211%'") + QString::fromUtf8(kPaymentOrder),
            {run.period().inicio, run.period().fim}};
}

SqlFragment agreementExpenses(const AnnexRun& run)
{
    return {QStringLiteral(
                "SELECT DESPES.NEMPG, DESPES.DATAE, CADCONV.NOME AS CONVENIO, DESPES.CATEC, DESDIS.PROJATIV, DESPES.VENCI, "
                "DESPES.CODIF, DESFOR.NOME, DESPES.VADEM, DESPES.PROC AS PROCESSO "
                "FROM DESPES INNER JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
                "LEFT JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                "LEFT JOIN VINCODIGO ON DESPES.VINGRUPO = VINCODIGO.VINGRUPO AND DESPES.VINCODIGO = VINCODIGO.VINCODIGO "
                "LEFT JOIN CADCONV ON CADCONV.VINGRUPO = DESPES.VINGRUPO AND CADCONV.VINCODIGO = DESPES.VINCODIGO "
                "WHERE DESDIS.CFPRO LIKE '10%' AND VINCODIGO.TIPO <> 'RP' "
                "AND NOT DESPES.TPEM = 'RD' "
                "AND NOT EXISTS (SELECT 1 FROM DESPES RD WHERE RD.TPEM = 'RD' AND RD.PKEMP = DESPES.PKEMPA) "
                "AND DESPES.DATAE >= ? AND DESPES.DATAE <= ? "
                "ORDER BY 2, 1, DESPES.PKEMP"),
            {run.period().inicio, run.period().fim}};
}

const Emenda29Member kLists[] = {
    {"TFrmAnexo02SD", "   VELMAR Anexo 2 - EMENDA 29", HeaderRule::EntityClientGroup, paidExpenses},
    {"TFrmAnexo03SD", "   VELMAR Anexo 3 - EMENDA 29", HeaderRule::Client, restosPaid},
    {"TFrmAnexo04SD", "   VELMAR Anexo 4 - EMENDA 29", HeaderRule::Client, agreementExpenses},
};

ReportRegistration registration{kLists, make<Emenda29ListForm>};

}  // namespace

}  // namespace velmar::reports
