// The health annexes of page "IN14-SAÚDE", each a member of its family with its layout beside
// this file (<form>.json):
//
//   XII    revenue base by the lines of annex "1" of ROS1;
//   XIII   execution of the health allocations with their payment lines (procedure ROS);
//   XIII A the month's payments of ordinary or 3236 health allocations whose budget record and
//          paying account both have a binding of type 'R', summed per process, functional
//          code, element, account and date;
//   XIV    restos a pagar paid from health accounts (type 'SA'): commitments of a former
//          functional code 10 or of type 'SD', with a binding of type 'R';
//   XV     restos a pagar of type 'SD', former functional code 10.12 or 10.13, paid from any
//          other account, an account without a type included;
//   XVI    restos a pagar inscribed (procedure SPX_RO_IN14_TC16), annual.

#include "reports/FamilyCommon.h"
#include "reports/LineTableRevenue.h"
#include "reports/PaymentExecution.h"
#include "reports/PaymentList.h"
#include "reports/ReportRegistry.h"
#include "reports/RestosInscribed.h"
#include "reports/RestosPaid.h"

namespace velmar::reports {

namespace {

const AnnexVariants kVariants = in14Variants(HeaderRule::EntityClient);

const LineTableMember kRevenue[] = {
    {"TFrmSaude12_2005", "  VELMAR - SAÚDE - ANEXO XII", kVariants, "ROS1", "1"},
};

const PaymentExecutionMember kExecution[] = {
    {"TFrmSaude13_2005", "  VELMAR SAÚDE - ANEXO XIII", kVariants, "ROS"},
};

const char* const kHealthPayments =
    "SELECT DESPES.PROC, DESDIS.CFPRO, "
    "(CASE WHEN DESDIS.BALCO LIKE '3236%' THEN 'EXTRA' ELSE DESDIS.CATEC END) AS CATEC, "
    "A.CONTA, A.DTLAN AS DTPAG, SUM(A.VALOR) "
    "FROM RATEIO_PAGAMENTO A "
    "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
    "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
    "INNER JOIN DESCON_DETALHE DD ON DD.CONTA = A.CONTA AND DD.CONTAD = A.CONTAD "
    "INNER JOIN DESCON ON DESCON.CONTA = DD.CONTA "
    "INNER JOIN VINCODIGO VINCODIGODESDIS ON (VINCODIGODESDIS.VINGRUPO = DESDIS.VINGRUPO "
    "AND VINCODIGODESDIS.VINCODIGO = DESDIS.VINCODIGO) "
    "INNER JOIN VINCODIGO VINCODIGODESCON ON (VINCODIGODESCON.VINGRUPO = DD.VINGRUPO "
    "AND VINCODIGODESCON.VINCODIGO = DD.VINCODIGO) "
    "WHERE A.DTLAN BETWEEN ? AND ? "
    "AND (DESDIS.EXTRA = 'N' OR DESDIS.BALCO LIKE '3236%') "
    "AND DESDIS.FUNCAO = '10' "
    "AND (DESDIS.SUBFUNCAO LIKE '30%' OR DESDIS.TIPO = 'SD') "
    "AND VINCODIGODESDIS.TIPO = 'R' "
    "AND VINCODIGODESCON.TIPO = 'R' "
    "GROUP BY 1, 2, 3, 4, 5 ORDER BY 1, 2, 3, 4, 5";

const PaymentListMember kPaymentLists[] = {
    {"TFrmSaude13_2005A", "  VELMAR SAÚDE - ANEXO XIII A", kVariants, kHealthPayments},
};

const RestosPaidMember kRestosPaid[] = {
    {"TFrmSaude14_2005", "  VELMAR SAÚDE - ANEXO 14", kVariants,
     " AND (DESPES.CFPRO_ANT LIKE '10%' OR DESPES.TIPO = 'SD')"
     " AND EXISTS (SELECT 1 FROM VINCODIGO V WHERE V.VINGRUPO = DESPES.VINGRUPO AND V.VINCODIGO = DESPES.VINCODIGO"
     " AND V.TIPO = 'R')"
     " AND DESCON.TIPO = 'SA'"},
    {"TFrmSaude15_2005", "  VELMAR SAÚDE - ANEXO 15", kVariants,
     " AND DESPES.TIPO = 'SD'"
     " AND (DESPES.CFPRO_ANT LIKE '10.12%' OR DESPES.CFPRO_ANT LIKE '10.13%')"
     " AND DESCON.TIPO IS DISTINCT FROM 'SA'"},
};

const RestosInscribedMember kRestosInscribed[] = {
    {"TFrmSaude16_2005", "  VELMAR - IN-14 Anexo 16 (Anual)", kVariants, "SPX_RO_IN14_TC16"},
};

ReportRegistration revenue{kRevenue, make<LineTableRevenueForm>};
ReportRegistration execution{kExecution, make<PaymentExecutionForm>};
ReportRegistration paymentLists{kPaymentLists, make<PaymentListForm>};
ReportRegistration restosPaid{kRestosPaid, make<RestosPaidForm>};
ReportRegistration restosInscribed{kRestosInscribed, make<RestosInscribedForm>};

}  // namespace

}  // namespace velmar::reports
