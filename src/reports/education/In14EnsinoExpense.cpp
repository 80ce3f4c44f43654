// The paid-expense and restos a pagar annexes of page "IN14-ENSINO", each a member of its
// family with its layout beside this file (<form>.json):
//
//   II, III (up to 2006)   execution with payment lines from ROE, the 2005 layout: program
//                          column, the year's sums only, the client names the unit and signs;
//   III (from 2007), VIII A, IX A
//                          execution from SPX_RO_IN22_TC03/08A/09A, the month's paid total
//                          added up from the group rows;
//   II (from 2006), III A, VIII, IX (from 2006)
//                          the month's payments summed per process, project-activity, element,
//                          account and date; only III A narrows to the selected entity;
//   IV, V, X, X-A          restos a pagar of education (EI/EF) or of the fund (FM/FO) paid in the
//                          month, split by the paying account's type: 'EA' (IV) and any other or
//                          none (V); 'FA' (X) and any other or none (X-A);
//   VI, XI                 restos a pagar inscribed (SPX_RO_IN14_TC06, SPX_RO_IN14_TC11), annual.
//
// An account without a type is none of 'CE', 'EA' or 'FA': "IS DISTINCT FROM" keeps it where
// "<>" would drop it, so each pair lists every payment once.

#include <string>

#include "reports/FamilyCommon.h"
#include "reports/PaymentExecution.h"
#include "reports/PaymentList.h"
#include "reports/ReportRegistry.h"
#include "reports/RestosInscribed.h"
#include "reports/RestosPaid.h"

namespace velmar::reports {

namespace {

const AnnexVariants kVariants = in14Variants(HeaderRule::EntityClient);

// The 2005 execution forms: the client's name and signatures (left and centre) only.
AnnexVariants clientVariants(bool sqlTrace)
{
    AnnexVariants v = in14Variants(HeaderRule::Client);
    v.signatures = SignatureRule::ClientOnly;
    v.rightBlock = false;
    v.sqlTrace = sqlTrace;
    return v;
}

const PaymentExecutionMember kExecution[] = {
    {"TFrmEnsino2_2005", "  VELMAR ENSINO - ANEXO II", clientVariants(false), "ROE", MonthPaidTotal::None, "'EI', NULL"},
    {"TFrmEnsino3_2005", "  VELMAR ENSINO - ANEXO III", clientVariants(true), "ROE", MonthPaidTotal::None, "'EF', '362'"},
    {"TFrmEnsino3_2007", "  VELMAR ENSINO - ANEXO III - IN22", kVariants, "SPX_RO_IN22_TC03", MonthPaidTotal::GroupRows},
    {"TFrmEnsino8A_2007", "  VELMAR ENSINO - ANEXO VIII - A - IN22", kVariants, "SPX_RO_IN22_TC08A", MonthPaidTotal::GroupRows},
    {"TFrmEnsino9A_2007", "  VELMAR ENSINO - ANEXO IX - A - IN22", kVariants, "SPX_RO_IN22_TC09A", MonthPaidTotal::GroupRows},
};

// Which payments a list takes: joins beyond the payment, commitment, allocation, account and
// project-activity name, and the conditions after the period.
struct PaymentFilter {
    const char* joins;
    const char* conditions;
};

const char* const kBindingJoins =
    "INNER JOIN VINCODIGO VINCODIGODESDIS ON (VINCODIGODESDIS.VINGRUPO = DESDIS.VINGRUPO "
    "AND VINCODIGODESDIS.VINCODIGO = DESDIS.VINCODIGO) "
    "INNER JOIN VINCODIGO VINCODIGODESCON ON (VINCODIGODESCON.VINGRUPO = DESCON.VINGRUPO "
    "AND VINCODIGODESCON.VINCODIGO = DESCON.VINCODIGO) ";

const PaymentFilter kInfant{kBindingJoins,
                            "(DESDIS.EXTRA = 'N' OR DESDIS.BALCO LIKE '3236%') AND DESPES.TPEM <> 'RD' "
                            "AND DESDIS.TIPO = 'EI' AND DESCON.TIPO IS DISTINCT FROM 'CE'"};
const PaymentFilter kFundamental{kBindingJoins,
                                 "(DESDIS.EXTRA = 'N' OR DESDIS.BALCO LIKE '3236%') "
                                 "AND (DESDIS.TIPO = 'EF' OR DESDIS.SUBFUNCAO = '362') "
                                 "AND DESCON.TIPO IS DISTINCT FROM 'CE' AND DESPES.TPEM <> 'RD' "
                                 "AND VINCODIGODESDIS.TIPO = 'R' AND VINCODIGODESCON.TIPO = 'R'"};
const PaymentFilter kTeachersPay{"",
                                 "((DESDIS.EXTRA = 'N' AND DESDIS.TIPO = 'FM' AND DESDIS.CATEC LIKE '3.1.9%') "
                                 "OR (DESDIS.BALCO LIKE '3236%' AND DESDIS.TIPO = 'FM')) AND DESPES.TPEM <> 'RD'"};
const PaymentFilter kOtherFund{"",
                               "((DESDIS.EXTRA = 'N' AND DESDIS.TIPO = 'FO') "
                               "OR (DESDIS.BALCO LIKE '3236%' AND DESDIS.TIPO = 'FO')) AND DESPES.TPEM <> 'RD'"};

// The list's statement up to its conditions. A project-activity without a name row keeps its
// payments and prints its code alone; employer social-security payments (3236) print as "EXTRA".
std::string paymentStatement(const PaymentFilter& filter)
{
    return std::string(
               "SELECT DESPES.PROC, "
               "(CASE WHEN DESDIS.BALCO LIKE '3236%' THEN 'EXTRA - Desp. Patr. Previdenciárias' "
               "ELSE DESDIS.PROJATIV || COALESCE(' - ' || TABPROJATIV.NOME, '') END) AS PROJATIV, "
               "DESDIS.CATEC, A.CONTA, A.DTLAN, SUM(A.VALOR) "
               "FROM RATEIO_PAGAMENTO A "
               "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
               "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
               "INNER JOIN DESCON ON DESCON.CONTA = A.CONTA ")
           + filter.joins
           + "LEFT JOIN TABPROJATIV ON TABPROJATIV.PROJATIV = DESDIS.PROJATIV "
             "WHERE A.DTLAN BETWEEN ? AND ? AND "
           + filter.conditions;
}

const char* const kGrouping = " GROUP BY 1, 2, 3, 4, 5 ORDER BY 1, 2, 3, 4, 5";

const std::string kInfantPayments = paymentStatement(kInfant);
const std::string kFundamentalPayments = paymentStatement(kFundamental);
const std::string kTeachersPayPayments = paymentStatement(kTeachersPay);
const std::string kOtherFundPayments = paymentStatement(kOtherFund);

const PaymentListMember kPaymentLists[] = {
    {"TFrmEnsino2_2006", "  VELMAR ENSINO - ANEXO II", kVariants, kInfantPayments.c_str(), nullptr, kGrouping},
    {"TFrmEnsino3A_2006", "  VELMAR ENSINO - ANEXO III A", kVariants, kFundamentalPayments.c_str(), "DESDIS", kGrouping},
    {"TFrmEnsino8_2006", "  VELMAR ENSINO - ANEXO VIII", kVariants, kTeachersPayPayments.c_str(), nullptr, kGrouping},
    {"TFrmEnsino9_2006", "  VELMAR ENSINO - ANEXO IX", kVariants, kOtherFundPayments.c_str(), nullptr, kGrouping},
};

const char* const kEducationRecur =
    "CASE DESPES.TIPO WHEN 'EI' THEN 'EI - ENS. INFANTIL' WHEN 'EF' THEN 'EF - ENS. FUNDAMENTAL' END";
const char* const kFundRecur = "CASE DESPES.TIPO WHEN 'FM' THEN 'FM - FUNDEB (60%)' WHEN 'FO' THEN 'FO - FUNDEB (40%)' END";

// After 2005 the resource column is headed "Tipo" alone.
const ShownInYears kSourceHeading[] = {{"tituloRECUR", 0, 2005}, {"tituloRECUR2", 0, 2005}, {"tituloTIPO", 2006}};
const ShownInYears kInscribedSourceHeading[] = {
    {"tituloOUT_FONTERECURSO", 0, 2005}, {"tituloOUT_FONTERECURSO2", 0, 2005}, {"tituloTIPO", 2006}};

std::vector<ShownInYears> paidShown(bool legend)
{
    std::vector<ShownInYears> shown(std::begin(kSourceHeading), std::end(kSourceHeading));
    // The legend of the types prints from 2006 on.
    if (legend)
        for (const char* item : {"legenda1", "legenda2", "legenda3", "legenda4"}) shown.push_back({item, 2006});
    return shown;
}

std::vector<ShownInYears> inscribedShown(bool dateUpTo2006)
{
    std::vector<ShownInYears> shown(std::begin(kInscribedSourceHeading), std::end(kInscribedSourceHeading));
    // Anexo VI has no date column after 2006, nor its two rules.
    if (dateUpTo2006)
        for (const char* item : {"tituloOUT_DATA", "OUT_DATA", "divisaoOUT_DATA", "divisaoOUT_CONTA"})
            shown.push_back({item, 0, 2006});
    return shown;
}

const RestosPaidMember kRestosPaid[] = {
    {"TFrmEnsino4_2005", "  VELMAR ENSINO - ANEXO 04", kVariants,
     " AND DESPES.TIPO IN ('EI', 'EF') AND DESCON.TIPO = 'EA'", kEducationRecur, nullptr, paidShown(true)},
    {"TFrmEnsino5_2005", "  VELMAR ENSINO - ANEXO 05", kVariants,
     " AND DESPES.TIPO IN ('EI', 'EF') AND DESCON.TIPO IS DISTINCT FROM 'EA'", kEducationRecur, nullptr, paidShown(true)},
    {"TFrmEnsino10_2005", "  VELMAR ENSINO - ANEXO X", kVariants,
     " AND DESPES.TIPO IN ('FM', 'FO') AND DESCON.TIPO = 'FA'", kFundRecur, "DESPES.TIPO", paidShown(false)},
    {"TFrmEnsino10A_2005", "  VELMAR ENSINO - ANEXO X-A", kVariants,
     " AND DESPES.TIPO IN ('FM', 'FO') AND DESCON.TIPO IS DISTINCT FROM 'FA'", kFundRecur, "DESPES.TIPO", paidShown(false)},
};

const RestosInscribedMember kRestosInscribed[] = {
    {"TFrmEnsino6_2005", "  VELMAR - IN-14 Anexo 06 (Anual)", kVariants, "SPX_RO_IN14_TC06", inscribedShown(true)},
    {"TFrmEnsino11_2005", "  VELMAR - IN-14 Anexo 11 (Anual)", kVariants, "SPX_RO_IN14_TC11", inscribedShown(false)},
};

ReportRegistration execution{kExecution, make<PaymentExecutionForm>};
ReportRegistration paymentLists{kPaymentLists, make<PaymentListForm>};
ReportRegistration restosPaid{kRestosPaid, make<RestosPaidForm>};
ReportRegistration restosInscribed{kRestosInscribed, make<RestosInscribedForm>};

}  // namespace

}  // namespace velmar::reports
