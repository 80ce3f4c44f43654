// Expense execution with its payments for education and health (ROE, ROS, SPX_RO_IN22_TC03,
// _TC08A, _TC09A) on hand-made allocations, commitments and payments of March 2024; the
// expected rows are worked out by hand below.

#include <QtTest>

#include "ProcedureTestSupport.h"

using namespace velmar;

namespace {

// Allocations (binding 001/01 of own resources unless said; budgetary unless said):
//   1  0001/2001/3.3.90.30 EF, subfunction 361
//   2  no programme, project-activity or category, EF, extra-budgetary 3236
//   3  0001/2001/3.3.90.30 EI, subfunction 362
//   4  0001/2001/3.3.90.30 EF, binding 002/01 of an agreement
//   5  0002/2002/3.1.90.11 EF (project-activity without a name)
//   6  0003/2003/3.3.90.39 AS, empty subfunction
//   11 10.301.0005.2010 3.3.90.30 SD function 10
//   12 10.301.0005.2010 3.1.90.13 SD function 10, extra-budgetary 323601
//   13 10.301.0005.2010 3.1.90.14 SD function 10, extra-budgetary 323602
//   14 SD function 10, extra-budgetary 321101;  15 AS function 10
//   21 2020/3.1.90.11 FM;  22 2020/3.3.90.30 FM;  23 no project-activity, 3.1.90.13 FM
//   31 2021/3.3.90.30 FO;  32 FO extra-budgetary 323601
//
// Commitments (date, type, amount): 1: 1, 05.03, 1000 | 2: 1, 10.01, 500 | 3: 1, 10.03, RD 100
// | 4: 1, 10.02, RD 40 | 5: 1, 10.05 (after the period), RD 70 | 6: 1, 15.03, no type, 30
// | 7: 2, 02.03, 200 | 8: 2, 03.03, RD 20 | 9: 3, 04.03, 300 | 10: 4, 04.03, 999
// | 11: 5, 20.01, 80 | 12: 6, 06.03, 60
// | 20: 11, 05.03, 400 | 21: 12, 06.03, 100 | 22: 13, 07.03, 50 | 23: 13, 08.03, RD 30
// | 24: 14, 09.03, 70 | 25: 15, 09.03, 80
// | 30: 21, 05.03, 500 | 31: 21, 06.03, RD 50 | 33: 22, 05.03, 70 | 34: 23, 05.03, 40
// | 35: 23, 06.03, RD 10 | 40: 31, 05.03, 300 | 41: 31, 06.03, RD 30 | 42: 32, 05.03, 90
// Commitment 1 is liquidated 1,000 on 20.03 and paid 600 on 25.03; commitment 2 liquidated
// and paid 500 in January.
const char* const kExercise = R"(
INSERT INTO CADCLI (CODCLI, MEXER) VALUES (1, '2024');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('001', '01', 'RECURSOS PRÓPRIOS', 'R');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('002', '01', 'CONVÊNIO ESCOLA', 'CV');
INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2001', 'MANUTENÇÃO DO ENSINO FUNDAMENTAL');
INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2020', 'REMUNERAÇÃO DO MAGISTÉRIO');
INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2021', 'OUTRAS DESPESAS DO FUNDEB');
INSERT INTO DESDIS (FICHA, PROGRAMA, PROJATIV, CATEC, CFPRO, FUNCAO, SUBFUNCAO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (1, '0001', '2001', '3.3.90.30', '12.361.0001.2001', '12', '361', 'EF', 'N', '161101', '001', '01');
INSERT INTO DESDIS (FICHA, PROGRAMA, PROJATIV, CATEC, CFPRO, FUNCAO, SUBFUNCAO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (2, NULL, NULL, NULL, NULL, '12', '361', 'EF', 'S', '323601', '001', '01');
INSERT INTO DESDIS (FICHA, PROGRAMA, PROJATIV, CATEC, CFPRO, FUNCAO, SUBFUNCAO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (3, '0001', '2001', '3.3.90.30', '12.362.0001.2001', '12', '362', 'EI', 'N', '161101', '001', '01');
INSERT INTO DESDIS (FICHA, PROGRAMA, PROJATIV, CATEC, CFPRO, FUNCAO, SUBFUNCAO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (4, '0001', '2001', '3.3.90.30', '12.361.0001.2001', '12', '361', 'EF', 'N', '161101', '002', '01');
INSERT INTO DESDIS (FICHA, PROGRAMA, PROJATIV, CATEC, CFPRO, FUNCAO, SUBFUNCAO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (5, '0002', '2002', '3.1.90.11', '12.361.0002.2002', '12', '361', 'EF', 'N', '161101', '001', '01');
INSERT INTO DESDIS (FICHA, PROGRAMA, PROJATIV, CATEC, CFPRO, FUNCAO, SUBFUNCAO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (6, '0003', '2003', '3.3.90.39', '08.244.0003.2003', '08', '', 'AS', 'N', '161101', '001', '01');
INSERT INTO DESDIS (FICHA, CATEC, CFPRO, FUNCAO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (11, '3.3.90.30', '10.301.0005.2010', '10', 'SD', 'N', '161101', '001', '01');
INSERT INTO DESDIS (FICHA, CATEC, CFPRO, FUNCAO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (12, '3.1.90.13', '10.301.0005.2010', '10', 'SD', 'S', '323601', '001', '01');
INSERT INTO DESDIS (FICHA, CATEC, CFPRO, FUNCAO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (13, '3.1.90.14', '10.301.0005.2010', '10', 'SD', 'S', '323602', '001', '01');
INSERT INTO DESDIS (FICHA, CATEC, CFPRO, FUNCAO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (14, '3.3.90.30', '10.301.0005.2010', '10', 'SD', 'S', '321101', '001', '01');
INSERT INTO DESDIS (FICHA, CATEC, CFPRO, FUNCAO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (15, '3.3.90.30', '10.301.0005.2010', '10', 'AS', 'N', '161101', '001', '01');
INSERT INTO DESDIS (FICHA, PROJATIV, CATEC, FUNCAO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (21, '2020', '3.1.90.11', '12', 'FM', 'N', '161101', '001', '01');
INSERT INTO DESDIS (FICHA, PROJATIV, CATEC, FUNCAO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (22, '2020', '3.3.90.30', '12', 'FM', 'N', '161101', '001', '01');
INSERT INTO DESDIS (FICHA, PROJATIV, CATEC, FUNCAO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (23, NULL, '3.1.90.13', '12', 'FM', 'N', '161101', '001', '01');
INSERT INTO DESDIS (FICHA, PROJATIV, CATEC, FUNCAO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (31, '2021', '3.3.90.30', '12', 'FO', 'N', '161101', '001', '01');
INSERT INTO DESDIS (FICHA, PROJATIV, CATEC, FUNCAO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (32, '2021', '3.3.90.30', '12', 'FO', 'S', '323601', '001', '01');

INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (1, 1, '2024-03-05', 'OR', 1, 1000);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (2, 2, '2024-01-10', 'OR', 1, 500);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (3, 3, '2024-03-10', 'RD', 1, 100);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (4, 4, '2024-02-10', 'RD', 1, 40);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (5, 5, '2024-05-10', 'RD', 1, 70);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (6, 6, '2024-03-15', NULL, 1, 30);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (7, 7, '2024-03-02', 'OR', 2, 200);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (8, 8, '2024-03-03', 'RD', 2, 20);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (9, 9, '2024-03-04', 'OR', 3, 300);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (10, 10, '2024-03-04', 'OR', 4, 999);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (11, 11, '2024-01-20', 'OR', 5, 80);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (12, 12, '2024-03-06', 'OR', 6, 60);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (20, 20, '2024-03-05', 'OR', 11, 400);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (21, 21, '2024-03-06', 'OR', 12, 100);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (22, 22, '2024-03-07', 'OR', 13, 50);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (23, 23, '2024-03-08', 'RD', 13, 30);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (24, 24, '2024-03-09', 'OR', 14, 70);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (25, 25, '2024-03-09', 'OR', 15, 80);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (30, 30, '2024-03-05', 'OR', 21, 500);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (31, 31, '2024-03-06', 'RD', 21, 50);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (33, 33, '2024-03-05', 'OR', 22, 70);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (34, 34, '2024-03-05', 'OR', 23, 40);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (35, 35, '2024-03-06', 'RD', 23, 10);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (40, 40, '2024-03-05', 'OR', 31, 300);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (41, 41, '2024-03-06', 'RD', 31, 30);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, FICHA, VADEM) VALUES (42, 42, '2024-03-05', 'OR', 32, 90);

INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (1, 1, '2024-03-20', 1000);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (2, 2, '2024-01-15', 500);
INSERT INTO ORDPAG (ORDPG, DATA, DTPAG, COMP, VALOR) VALUES (1, '2024-03-25', '2024-03-25', 'S', 600);
INSERT INTO ORDPAGEMP (PKOPE, ORDPG, PKEMP, VALOR) VALUES (1, 1, 1, 600);
INSERT INTO ORDPAG (ORDPG, DATA, DTPAG, COMP, VALOR) VALUES (2, '2024-01-20', '2024-01-20', 'S', 500);
INSERT INTO ORDPAGEMP (PKOPE, ORDPG, PKEMP, VALOR) VALUES (2, 2, 2, 500);

INSERT INTO DESCON (CONTA, BANCO, AGENCIA, VINGRUPO, VINCODIGO, SALDO) VALUES ('A1', '001', '1234-5', '001', '01', 0);
INSERT INTO DESCON (CONTA, BANCO, AGENCIA, VINGRUPO, VINCODIGO, SALDO) VALUES ('B1', '104', '0001', '001', '01', 0);
-- Commitment 1 paid twice on A1 and once on B1 on 25.03, once more on A1 on 28.03, and on
-- an account that DESCON does not know; commitment 2's payment lies before the period.
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (1, 1, 'B1', '2024-03-25', 400);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (2, 1, 'A1', '2024-03-25', 150);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (3, 1, 'A1', '2024-03-25', 50);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (4, 1, 'A1', '2024-03-28', 10);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (5, 2, 'A1', '2024-01-20', 500);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (6, 1, 'ZZ', '2024-03-26', 77);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (7, 7, 'A1', '2024-03-02', 25);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (8, 9, 'B1', '2024-03-30', 300);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (9, 10, 'A1', '2024-03-25', 1);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (20, 20, 'A1', '2024-03-20', 120);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (21, 21, 'B1', '2024-03-21', 60);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (22, 22, 'B1', '2024-03-21', 40);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (24, 24, 'A1', '2024-03-21', 70);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (30, 30, 'A1', '2024-03-10', 200);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (31, 31, 'A1', '2024-03-10', 50);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (33, 33, 'A1', '2024-03-10', 70);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (34, 34, 'B1', '2024-03-11', 15);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (35, 35, 'B1', '2024-03-11', 5);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (40, 40, 'A1', '2024-03-12', 100);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (41, 41, 'A1', '2024-03-12', 30);
)";

// In place of the accounting database's DESPESA_NIVEL: every allocation with 100.00
// committed in the year and nothing else, the month's amounts unknown (NULL).
const char* const kNullMonths = R"(
SET TERM ^ ;
CREATE OR ALTER PROCEDURE DESPESA_NIVEL (INICIO DATE, FIM DATE)
RETURNS (FICHA INTEGER, EMPMES NUMERIC(15,2), EMPATUAL NUMERIC(15,2), LIQMES NUMERIC(15,2),
         LIQATUAL NUMERIC(15,2), PAGOMES NUMERIC(15,2), PAGOATUAL NUMERIC(15,2))
AS
BEGIN
  FOR SELECT D.FICHA FROM DESDIS D ORDER BY D.FICHA INTO :FICHA
  DO
  BEGIN
    EMPATUAL = 100;
    LIQATUAL = 0;
    PAGOATUAL = 0;
    SUSPEND;
  END
END ^
SET TERM ; ^
)";

// The eight trailing columns that every procedure here is read with: six amounts, then the account
// and payment day. These two stay empty on a group's summary row and are filled only on its
// payment rows, which is why every summary string below ends in "||".
const QStringList kAmounts{"EMPMES", "EMPANO", "LIQMES", "LIQANO", "PAGOMES", "PAGOANO", "CONTA", "DTPAG"};
// ROE groups by programme, project-activity and category, so each expected string starts with
// these three keys before the eight trailing columns.
const QStringList kRoeColumns = QStringList{"PROGRAMA", "PROJATIV", "CATEC"} + kAmounts;
// ROS groups by the functional code (CFPRO) and category instead of programme and
// project-activity.
const QStringList kRosColumns = QStringList{"CFPRO", "CATEC"} + kAmounts;
// The three SPX_RO_IN22 procedures share one layout: project-activity, its name from TABPROJATIV
// (empty when the project-activity has no row there or none is set), then category.
const QStringList kIn22Columns = QStringList{"PROJATIV", "PROJATIVNOME", "CATEC"} + kAmounts;

// A payment row: the group's key, PAGOMES alone, account and day.
QString paid(const QString& key, const QString& amount, const QString& account, const QString& day)
{
    // Builds the expected string field by field. The key, four empty amounts, the amount in
    // PAGOMES, an empty PAGOANO, then account and day. For example, paid("K", "25.00", "A1",
    // "2024-03-02") gives "K|||||25.00||A1|2024-03-02".
    return key + "|||||" + amount + "||" + account + "|" + day;
}

// ROE for fundamental teaching. 0001/2001/3.3.90.30 (allocation 1): committed 1,130 in March
// (1,000, the RD 100 and the 30 without type) less the RD 100; 1,670 in the year (the RD of
// May is after the period) less the RDs 100 and 40. 9999/9999/EXTRA: 220 less the RD 20.
const QString kRoeKey1 = "0001|2001|3.3.90.30";
// Liquidated is 1,000 in March and 1,500 in the year (with January's 500); paid is 600 and 1,100.
// The payment rows are summed per account and day: A1 on 25.03 is 150 + 50 = 200. They follow the
// summary row, A1 before B1. Payment 6 on ZZ, which has no DESCON row, shows in none of them.
// Commitment 10's 999 and its payment on A1 (allocation 4, binding 002/01) are in no ROE group.
// The payment rows add to 610 while PAGOMES is 600, so the two are not expected to agree.
const QStringList kRoe1{kRoeKey1 + "|1030.00|1530.00|1000.00|1500.00|600.00|1100.00||",
                        paid(kRoeKey1, "200.00", "A1", "2024-03-25"), paid(kRoeKey1, "10.00", "A1", "2024-03-28"),
                        paid(kRoeKey1, "400.00", "B1", "2024-03-25")};
// Allocation 5 has only commitment 11 of 20.01: 0 in March, 80 in the year, and no payment row
// because it was never paid.
const QStringList kRoe2{"0002|2002|3.1.90.11|0.00|80.00|0.00|0.00|0.00|0.00||"};
// Allocation 2 has no programme, project-activity or category and is extra-budgetary, so it lands
// under the 9999/9999/EXTRA key. This sorts it after the real programmes. Its one payment is
// commitment 7's 25 on A1, on 02.03.
const QStringList kRoe9{"9999|9999|EXTRA|200.00|200.00|0.00|0.00|0.00|0.00||",
                        paid("9999|9999|EXTRA", "25.00", "A1", "2024-03-02")};
// With subfunction 362, allocation 3 (300 committed in March, paid on B1 on 30.03) joins.
const QStringList kRoe1With362{kRoeKey1 + "|1330.00|1830.00|1000.00|1500.00|600.00|1100.00||",
                               paid(kRoeKey1, "200.00", "A1", "2024-03-25"), paid(kRoeKey1, "10.00", "A1", "2024-03-28"),
                               paid(kRoeKey1, "400.00", "B1", "2024-03-25"), paid(kRoeKey1, "300.00", "B1", "2024-03-30")};

// TC03: fundamental teaching or subfunction 362, by project-activity and category.
const QString kTc03Key1 = "2001|MANUTENÇÃO DO ENSINO FUNDAMENTAL|3.3.90.30";
const QStringList kTc03{kTc03Key1 + "|1330.00|1830.00|1000.00|1500.00|600.00|1100.00||",
                        paid(kTc03Key1, "200.00", "A1", "2024-03-25"), paid(kTc03Key1, "10.00", "A1", "2024-03-28"),
                        paid(kTc03Key1, "400.00", "B1", "2024-03-25"), paid(kTc03Key1, "300.00", "B1", "2024-03-30"),
                        "2002||3.1.90.11|0.00|80.00|0.00|0.00|0.00|0.00||",
                        "9999||EXTRA|200.00|200.00|0.00|0.00|0.00|0.00||", paid("9999||EXTRA", "25.00", "A1", "2024-03-02")};

// ROS: allocation 11 alone; 12 and 13 (3236) in one "EXTRA" group, 150 less the RD 30 of 13,
// with their payments on B1.
const QStringList kRos{"10.301.0005.2010|3.3.90.30|400.00|400.00|0.00|0.00|0.00|0.00||",
                       paid("10.301.0005.2010|3.3.90.30", "120.00", "A1", "2024-03-20"),
                       "10.301.0005.2010|EXTRA|150.00|150.00|0.00|0.00|0.00|0.00||",
                       paid("10.301.0005.2010|EXTRA", "100.00", "B1", "2024-03-21")};

// TC08A: personnel categories of FM only (allocation 22 left out); the group without
// project-activity first; payments of RD commitments left out.
const QStringList kTc08A{"||3.1.90.13|40.00|40.00|0.00|0.00|0.00|0.00||", paid("||3.1.90.13", "15.00", "B1", "2024-03-11"),
                         "2020|REMUNERAÇÃO DO MAGISTÉRIO|3.1.90.11|500.00|500.00|0.00|0.00|0.00|0.00||",
                         paid("2020|REMUNERAÇÃO DO MAGISTÉRIO|3.1.90.11", "200.00", "A1", "2024-03-10")};
// TC09A: budgetary FO only (allocation 32 left out).
const QStringList kTc09A{"2021|OUTRAS DESPESAS DO FUNDEB|3.3.90.30|300.00|300.00|0.00|0.00|0.00|0.00||",
                         paid("2021|OUTRAS DESPESAS DO FUNDEB|3.3.90.30", "100.00", "A1", "2024-03-12")};

}  // namespace

// Checks the rows that the execution procedures return over the fixed data in kExercise, once as
// is and once with the month amounts of DESPESA_NIVEL replaced by NULL.
class TestExecutionPayments : public QObject {
    Q_OBJECT

private slots:
    // One database serves rows and earlierMonth; both only run SELECTs, so it is built once for
    // the whole test case.
    void initTestCase() { fresh_ = test::exerciseWith(kExercise); }

    // Each row gives a query whose two parameters are the start and end of the period, the columns
    // to read in order, and the expected rows in the order the procedure returns them.
    void rows_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("expected");

        // With no subfunction only EF allocations count. Allocation 3 (EI, 362) stays out. So do
        // allocation 4, whose binding is an agreement, and allocation 6, which is AS.
        QTest::newRow("ROE without subfunction") << "SELECT * FROM ROE('EF', NULL, ?, ?)" << kRoeColumns << kRoe1 + kRoe2 + kRoe9;
        // An empty subfunction must behave like NULL and give the very same rows.
        QTest::newRow("ROE with an empty subfunction") << "SELECT * FROM ROE('EF', '', ?, ?)" << kRoeColumns << kRoe1 + kRoe2 + kRoe9;
        // Subfunction 362 adds allocation 3 even though its type is EI. Its 300 raises March and
        // the year from 1,030 and 1,530 to 1,330 and 1,830, and its B1 payment of 30.03 comes
        // last.
        QTest::newRow("ROE with subfunction 362") << "SELECT * FROM ROE('EF', '362', ?, ?)" << kRoeColumns
                                                  << kRoe1With362 + kRoe2 + kRoe9;
        // With EI and 362 only allocation 3 is left: 300 committed on 04.03 and paid on B1 on
        // 30.03, and nothing liquidated.
        QTest::newRow("ROE for infant teaching, subfunction 362")
            << "SELECT * FROM ROE('EI', '362', ?, ?)" << kRoeColumns
            << QStringList{"0001|2001|3.3.90.30|300.00|300.00|0.00|0.00|0.00|0.00||",
                           paid(kRoeKey1, "300.00", "B1", "2024-03-30")};
        // ROS takes only the period. Allocation 14 (extra-budgetary 321101) and allocation 15 (AS)
        // stay out. The EXTRA group's payments on B1 on 21.03 sum across allocations 12 and 13: 60
        // + 40 = 100.
        QTest::newRow("ROS") << "SELECT * FROM ROS(?, ?)" << kRosColumns << kRos;
        // TC03 gives the same sums as ROE with subfunction 362, only keyed by project-activity and
        // its name rather than programme.
        QTest::newRow("TC03") << "SELECT * FROM SPX_RO_IN22_TC03(?, ?)" << kIn22Columns << kTc03;
        // Allocation 21 is 500 + RD 50 less the RD, so 500. Commitment 31's 50 on A1 on 10.03 is
        // not added to the 200 of commitment 30, because it pays an RD. Allocation 23 is 40 + 10 -
        // 10 = 40, and its B1 row shows 15 without the RD's 5.
        QTest::newRow("TC08A") << "SELECT * FROM SPX_RO_IN22_TC08A(?, ?)" << kIn22Columns << kTc08A;
        // Allocation 31 is 300 + RD 30 less the RD, so 300. Its A1 row is 100, without the RD's
        // 30. Allocation 32 is extra-budgetary and does not appear.
        QTest::newRow("TC09A") << "SELECT * FROM SPX_RO_IN22_TC09A(?, ?)" << kIn22Columns << kTc09A;
    }

    // March 2024.
    void rows()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, expected);
        // The period runs from 1 to 31 March. Commitment 5 of 10.05 therefore counts neither in
        // the month nor in the year.
        QCOMPARE(test::rows(fresh_->database, sql, columns, {QDate(2024, 3, 1), QDate(2024, 3, 31)}), expected);
    }

    // In February the RD of March and the payments of March are outside the period.
    void earlierMonth()
    {
        // February 2024 has 29 days. The only February commitment is the RD 40 of 10.02, so the
        // month nets to 40 - 40 = 0. The year is 500 + 40 - 40 = 500, with January's 500
        // liquidated and paid. The filter on PROGRAMA keeps allocation 1's group, and no payment
        // of it falls in February, so one row comes back.
        QCOMPARE(test::rows(fresh_->database, "SELECT * FROM ROE('EF', NULL, ?, ?) WHERE PROGRAMA = '0001'", kRoeColumns,
                            {QDate(2024, 2, 1), QDate(2024, 2, 29)}),
                 QStringList{"0001|2001|3.3.90.30|0.00|500.00|0.00|500.00|0.00|500.00||"});
    }

    void nullMonthSums_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("expected");

        // Every allocation: 100 in the year, nothing known of the month; the RDs still come off.
        QTest::newRow("ROE") << "SELECT * FROM ROE('EF', NULL, ?, ?) WHERE CONTA IS NULL" << kRoeColumns
                             << QStringList{"0001|2001|3.3.90.30|-100.00|-40.00|0.00|0.00|0.00|0.00||",
                                            "0002|2002|3.1.90.11|0.00|100.00|0.00|0.00|0.00|0.00||",
                                            "9999|9999|EXTRA|-20.00|80.00|0.00|0.00|0.00|0.00||"};
        // Allocations 12 and 13 add up in the EXTRA group: 100 + 100 - 30 = 170 for the year, and
        // -30 for March from the RD of 08.03.
        QTest::newRow("ROS") << "SELECT * FROM ROS(?, ?) WHERE CONTA IS NULL" << kRosColumns
                             << QStringList{"10.301.0005.2010|3.3.90.30|0.00|100.00|0.00|0.00|0.00|0.00||",
                                            "10.301.0005.2010|EXTRA|-30.00|170.00|0.00|0.00|0.00|0.00||"};
        // Allocations 1 and 3 each add 100, so the group's year is 200 - 140 = 60. March is only
        // the RD 100 taken off nothing.
        QTest::newRow("TC03") << "SELECT * FROM SPX_RO_IN22_TC03(?, ?) WHERE CONTA IS NULL" << kIn22Columns
                              << QStringList{kTc03Key1 + "|-100.00|60.00|0.00|0.00|0.00|0.00||",
                                             "2002||3.1.90.11|0.00|100.00|0.00|0.00|0.00|0.00||",
                                             "9999||EXTRA|-20.00|80.00|0.00|0.00|0.00|0.00||"};
        // Allocation 23 gives 100 - 10 = 90 and allocation 21 gives 100 - 50 = 50. Each March
        // amount is minus its RD. Allocation 22 stays out as in the March rows.
        QTest::newRow("TC08A") << "SELECT * FROM SPX_RO_IN22_TC08A(?, ?) WHERE CONTA IS NULL" << kIn22Columns
                               << QStringList{"||3.1.90.13|-10.00|90.00|0.00|0.00|0.00|0.00||",
                                              "2020|REMUNERAÇÃO DO MAGISTÉRIO|3.1.90.11|-50.00|50.00|0.00|0.00|0.00|0.00||"};
    }

    // The accounting database's amounts of the month come back NULL: they count as 0.
    void nullMonthSums()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, expected);
        if (!nullMonths_)
            nullMonths_ = test::exerciseWith(kExercise, kNullMonths);
        // The filter CONTA IS NULL keeps only the summary rows, because the payment rows do not
        // depend on DESPESA_NIVEL.
        QCOMPARE(test::rows(nullMonths_->database, sql, columns, {QDate(2024, 3, 1), QDate(2024, 3, 31)}), expected);
    }

private:
    // Built in initTestCase from kExercise alone and shared by rows and earlierMonth.
    std::unique_ptr<test::FreshDatabase> fresh_;
    // Stays empty until nullMonthSums first runs.
    std::unique_ptr<test::FreshDatabase> nullMonths_;
};

// Runs the test with a QCoreApplication and no GUI, which is all the database tests need.
QTEST_GUILESS_MAIN(TestExecutionPayments)
#include "tst_execution_payments.moc"
