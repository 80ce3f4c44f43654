// The management analysis procedures (SPX_RO_GER_ANALISE_APLICACAO, _ORGAO, _FUNCAO,
// _PROGRAMA) on hand-made revenue, allocations, commitments and payments of 2024; the
// expected rows are worked out by hand below.

#include <QtTest>

#include "ProcedureTestSupport.h"

using namespace velmar;

namespace {

// Application of resources, window 05.01 to 20.03 (so three months, February idle).
// Revenue: own codes, one per family, in January (100 + 10 + 1000 + 200 + 5 + 3 + 2 = 1320),
// a near miss 1112.03 (7777), deductions 9721 of -150 (printed 150), 300 own in March; FUNDEB
// 1724 600 and 1325 of type FU 40 in March, 1325 without the type 9999; own revenue of 03.01
// and 25.03 (outside the window, in listed months) and of April.
// Bank accounts: R1 of binding 001/01 (type R), CV of 002/01 (not R), FU of 002/01 with TIPO
// FU, EA and SA of 001/01 with those types. Allocations: 1 EI, 2 EF, 3 FM, 4 FO, 5 function
// 10 of binding 001/01, 6 function 10 of 002/01, 7 extra-budgetary 321101 (carry-overs),
// 8 extra-budgetary 323601. Commitments 101..106 on allocations 1..6; 107 on 7 of type EF;
// 108 on 7 from function 10 (CFPRO_ANT 10...) of binding 001/01; 109 likewise of 002/01;
// 110 on 8 of type EI.
const char* const kApplication = R"(
INSERT INTO CADCLI (CODCLI, MEXER) VALUES (1, '2024');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, TIPO) VALUES ('001', '01', 'R');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, TIPO) VALUES ('002', '01', 'CV');
INSERT INTO RECDIS (FICHA, CODRE, TIPO) VALUES (1, '1112.02.00.00', NULL);
INSERT INTO RECDIS (FICHA, CODRE, TIPO) VALUES (2, '1113.05.01.00', NULL);
INSERT INTO RECDIS (FICHA, CODRE, TIPO) VALUES (3, '1721.01.02.00', NULL);
INSERT INTO RECDIS (FICHA, CODRE, TIPO) VALUES (4, '1722.01.01.00', NULL);
INSERT INTO RECDIS (FICHA, CODRE, TIPO) VALUES (5, '1911.38.00.00', NULL);
INSERT INTO RECDIS (FICHA, CODRE, TIPO) VALUES (6, '1931.11.00.00', NULL);
INSERT INTO RECDIS (FICHA, CODRE, TIPO) VALUES (7, '1913.13.00.00', NULL);
INSERT INTO RECDIS (FICHA, CODRE, TIPO) VALUES (8, '1112.03.00.00', NULL);
INSERT INTO RECDIS (FICHA, CODRE, TIPO) VALUES (9, '9721.01.02.00', NULL);
INSERT INTO RECDIS (FICHA, CODRE, TIPO) VALUES (10, '1724.01.00.00', NULL);
INSERT INTO RECDIS (FICHA, CODRE, TIPO) VALUES (11, '1325.00.00.00', 'FU');
INSERT INTO RECDIS (FICHA, CODRE, TIPO) VALUES (12, '1325.00.00.00', NULL);
INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (1, 1, '2024-01-10', 100);
INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (2, 2, '2024-01-15', 10);
INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (3, 3, '2024-01-20', 1000);
INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (4, 4, '2024-01-20', 200);
INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (5, 5, '2024-01-25', 5);
INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (6, 6, '2024-01-25', 3);
INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (7, 7, '2024-01-25', 2);
INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (8, 8, '2024-01-10', 7777);
INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (9, 9, '2024-01-20', -150);
INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (10, 1, '2024-03-10', 300);
INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (11, 10, '2024-03-05', 600);
INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (12, 11, '2024-03-06', 40);
INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (13, 12, '2024-03-06', 9999);
INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (14, 1, '2024-01-03', 50000);
INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (15, 1, '2024-03-25', 60000);
INSERT INTO RECEIT (PKREC, FICHA, DTLAN, VAREC) VALUES (16, 1, '2024-04-02', 70000);
INSERT INTO DESCON (CONTA, VINGRUPO, VINCODIGO, TIPO) VALUES ('R1', '001', '01', NULL);
INSERT INTO DESCON (CONTA, VINGRUPO, VINCODIGO, TIPO) VALUES ('CV', '002', '01', NULL);
INSERT INTO DESCON (CONTA, VINGRUPO, VINCODIGO, TIPO) VALUES ('FU', '002', '01', 'FU');
INSERT INTO DESCON (CONTA, VINGRUPO, VINCODIGO, TIPO) VALUES ('EA', '001', '01', 'EA');
INSERT INTO DESCON (CONTA, VINGRUPO, VINCODIGO, TIPO) VALUES ('SA', '001', '01', 'SA');
INSERT INTO DESDIS (FICHA, TIPO, FUNCAO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (1, 'EI', '12', 'N', NULL, '001', '01');
INSERT INTO DESDIS (FICHA, TIPO, FUNCAO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (2, 'EF', '12', 'N', NULL, '001', '01');
INSERT INTO DESDIS (FICHA, TIPO, FUNCAO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (3, 'FM', '12', 'N', NULL, '002', '01');
INSERT INTO DESDIS (FICHA, TIPO, FUNCAO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (4, 'FO', '12', 'N', NULL, '002', '01');
INSERT INTO DESDIS (FICHA, TIPO, FUNCAO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (5, 'SD', '10', 'N', NULL, '001', '01');
INSERT INTO DESDIS (FICHA, TIPO, FUNCAO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (6, 'SD', '10', 'N', NULL, '002', '01');
INSERT INTO DESDIS (FICHA, TIPO, FUNCAO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (7, NULL, NULL, 'S', '321101', '001', '01');
INSERT INTO DESDIS (FICHA, TIPO, FUNCAO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (8, NULL, NULL, 'S', '323601', '001', '01');
INSERT INTO DESPES (PKEMP, FICHA, TIPO, CFPRO_ANT, VINGRUPO, VINCODIGO) VALUES (101, 1, NULL, NULL, '001', '01');
INSERT INTO DESPES (PKEMP, FICHA, TIPO, CFPRO_ANT, VINGRUPO, VINCODIGO) VALUES (102, 2, NULL, NULL, '001', '01');
INSERT INTO DESPES (PKEMP, FICHA, TIPO, CFPRO_ANT, VINGRUPO, VINCODIGO) VALUES (103, 3, NULL, NULL, '002', '01');
INSERT INTO DESPES (PKEMP, FICHA, TIPO, CFPRO_ANT, VINGRUPO, VINCODIGO) VALUES (104, 4, NULL, NULL, '002', '01');
INSERT INTO DESPES (PKEMP, FICHA, TIPO, CFPRO_ANT, VINGRUPO, VINCODIGO) VALUES (105, 5, NULL, NULL, '001', '01');
INSERT INTO DESPES (PKEMP, FICHA, TIPO, CFPRO_ANT, VINGRUPO, VINCODIGO) VALUES (106, 6, NULL, NULL, '002', '01');
INSERT INTO DESPES (PKEMP, FICHA, TIPO, CFPRO_ANT, VINGRUPO, VINCODIGO) VALUES (107, 7, 'EF', NULL, '001', '01');
INSERT INTO DESPES (PKEMP, FICHA, TIPO, CFPRO_ANT, VINGRUPO, VINCODIGO) VALUES (108, 7, NULL, '10.301.0005.2010', '001', '01');
INSERT INTO DESPES (PKEMP, FICHA, TIPO, CFPRO_ANT, VINGRUPO, VINCODIGO) VALUES (109, 7, NULL, '10.301.0005.2010', '002', '01');
INSERT INTO DESPES (PKEMP, FICHA, TIPO, CFPRO_ANT, VINGRUPO, VINCODIGO) VALUES (110, 8, 'EI', NULL, '001', '01');
)";

// Payments (commitment, account, date, amount); each amount names what it proves.
const char* const kPayments = R"(
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (1, 101, 'R1', '2024-03-10', 11);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (2, 101, 'CV', '2024-03-10', 1000);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (3, 102, 'R1', '2024-03-10', 12);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (4, 102, 'FU', '2024-03-10', 2000);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (5, 103, 'FU', '2024-03-10', 13);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (6, 103, 'R1', '2024-03-10', 3000);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (7, 104, 'FU', '2024-03-10', 14);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (8, 105, 'R1', '2024-03-10', 15);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (9, 106, 'R1', '2024-03-10', 4000);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (10, 105, 'CV', '2024-03-10', 5000);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (11, 107, 'R1', '2024-03-10', 16);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (12, 107, 'EA', '2024-03-10', 6000);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (13, 110, 'R1', '2024-03-10', 7000);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (14, 108, 'R1', '2024-03-10', 17);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (15, 108, 'SA', '2024-03-10', 8000);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (16, 109, 'R1', '2024-03-10', 9000);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (17, 101, 'R1', '2024-03-25', 500000);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (18, 101, 'R1', '2024-01-02', 600000);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, CONTA, DTLAN, VALOR) VALUES (19, 102, 'R1', '2024-01-10', 21);
)";

// Which commitments count as committed, liquidated and paid: one allocation each (function
// 09, project-activity 900x, 100 fixed), 100 committed, 80 liquidated and 60 paid in March
// unless said. 9001 an original; 9002 an RD itself; 9003 a reinforcement of that RD (its
// own type is not RD); 9004 a reinforcement of the original; 9005 everything in April;
// 9006 an extra-budgetary allocation.
const char* const kCommitments = R"(
INSERT INTO DESDIS (FICHA, FUNCAO, PROJATIV, EXTRA, DOTAC) VALUES (51, '09', '9001', 'N', 100);
INSERT INTO DESDIS (FICHA, FUNCAO, PROJATIV, EXTRA, DOTAC) VALUES (52, '09', '9002', 'N', 100);
INSERT INTO DESDIS (FICHA, FUNCAO, PROJATIV, EXTRA, DOTAC) VALUES (53, '09', '9003', 'N', 100);
INSERT INTO DESDIS (FICHA, FUNCAO, PROJATIV, EXTRA, DOTAC) VALUES (54, '09', '9004', 'N', 100);
INSERT INTO DESDIS (FICHA, FUNCAO, PROJATIV, EXTRA, DOTAC) VALUES (55, '09', '9005', 'N', 100);
INSERT INTO DESDIS (FICHA, FUNCAO, PROJATIV, EXTRA, DOTAC) VALUES (56, '09', '9006', 'S', 100);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM) VALUES (501, NULL, 51, 'OR', '2024-03-01', 100);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM) VALUES (502, NULL, 52, 'RD', '2024-03-01', 100);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM) VALUES (503, 502, 53, 'OR', '2024-03-01', 100);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM) VALUES (504, 501, 54, 'OR', '2024-03-01', 100);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM) VALUES (505, NULL, 55, 'OR', '2024-04-01', 100);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM) VALUES (506, NULL, 56, 'OR', '2024-03-01', 100);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (1, 501, '2024-03-02', 80);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (2, 502, '2024-03-02', 80);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (3, 503, '2024-03-02', 80);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (4, 504, '2024-03-02', 80);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (5, 505, '2024-04-02', 80);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (6, 506, '2024-03-02', 80);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, DTLAN, VALOR) VALUES (51, 501, '2024-03-03', 60);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, DTLAN, VALOR) VALUES (52, 502, '2024-03-03', 60);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, DTLAN, VALOR) VALUES (53, 503, '2024-03-03', 60);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, DTLAN, VALOR) VALUES (54, 504, '2024-03-03', 60);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, DTLAN, VALOR) VALUES (55, 505, '2024-04-03', 60);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, DTLAN, VALOR) VALUES (56, 506, '2024-03-03', 60);
)";

// Budget execution, January to March. Allocations (branch, body, function, programme,
// project-activity, fixed): 1 01/001 01 0001 1001 1000 with +200 changed in February (and
// +5000 in April); 6 the same key, fixed NULL; 5 the same key, extra-budgetary 99999;
// 2 02/001 04 0001 1002 300; 3 02/002 04 0002 1003 0; 4 02/003 04 0001 1003 100 with -150.
// Body 001 exists under branches 01 and 02; body 02/002, programme 0002 and project-activity
// 1002 have no name. Commitments of key 01/001/0001: 600 (an original), 100 (RD), 50 (a
// reinforcement of that RD), 40 (a reinforcement of the original), 9000 in April; liquidated
// 400 + 40 (+ 50 and 100 of the RD ones), paid 300 + 30 (+ 50 and 100).
// 2: 200 committed, 150 liquidated, 100 paid (2 of 3: 66.67 %). 3: 50 committed; 4: 10.
const char* const kExecution = R"(
INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '001', 'CÂMARA MUNICIPAL');
INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '001', 'GABINETE');
INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '003', 'OBRAS');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0001', 'PROGRAMA UM');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('01', 'LEGISLATIVA');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('04', 'ADMINISTRAÇÃO');
INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('1001', 'ATIVIDADE UM');
INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('1003', 'ATIVIDADE TRÊS');
INSERT INTO DESDIS (FICHA, PODER, ORGAO, FUNCAO, PROGRAMA, PROJATIV, EXTRA, DOTAC) VALUES (1, '01', '001', '01', '0001', '1001', 'N', 1000);
INSERT INTO DESDIS (FICHA, PODER, ORGAO, FUNCAO, PROGRAMA, PROJATIV, EXTRA, DOTAC) VALUES (6, '01', '001', '01', '0001', '1001', 'N', NULL);
INSERT INTO DESDIS (FICHA, PODER, ORGAO, FUNCAO, PROGRAMA, PROJATIV, EXTRA, DOTAC) VALUES (5, '01', '001', '01', '0001', '1001', 'S', 99999);
INSERT INTO DESDIS (FICHA, PODER, ORGAO, FUNCAO, PROGRAMA, PROJATIV, EXTRA, DOTAC) VALUES (2, '02', '001', '04', '0001', '1002', 'N', 300);
INSERT INTO DESDIS (FICHA, PODER, ORGAO, FUNCAO, PROGRAMA, PROJATIV, EXTRA, DOTAC) VALUES (3, '02', '002', '04', '0002', '1003', 'N', 0);
INSERT INTO DESDIS (FICHA, PODER, ORGAO, FUNCAO, PROGRAMA, PROJATIV, EXTRA, DOTAC) VALUES (4, '02', '003', '04', '0001', '1003', 'N', 100);
INSERT INTO DESALD (PKALD, FICHA, DTLAN, VALOR) VALUES (1, 1, '2024-02-01', 200);
INSERT INTO DESALD (PKALD, FICHA, DTLAN, VALOR) VALUES (2, 1, '2024-04-01', 5000);
INSERT INTO DESALD (PKALD, FICHA, DTLAN, VALOR) VALUES (3, 4, '2024-03-01', -150);
INSERT INTO DESALD (PKALD, FICHA, DTLAN, VALOR) VALUES (4, 5, '2024-03-01', 777);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM) VALUES (10, NULL, 1, 'OR', '2024-02-10', 600);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM) VALUES (11, NULL, 1, 'RD', '2024-02-10', 100);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM) VALUES (12, 11, 6, 'OR', '2024-02-11', 50);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM) VALUES (13, 10, 6, 'OR', '2024-02-12', 40);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM) VALUES (14, NULL, 6, 'OR', '2024-04-05', 9000);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM) VALUES (15, NULL, 2, 'OR', '2024-01-15', 200);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM) VALUES (16, NULL, 3, 'OR', '2024-01-15', 50);
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, DATAE, VADEM) VALUES (17, NULL, 4, 'OR', '2024-01-15', 10);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (1, 10, '2024-03-01', 400);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (2, 13, '2024-03-15', 40);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (3, 12, '2024-03-15', 50);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (4, 11, '2024-03-15', 100);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (5, 10, '2024-04-01', 111);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (6, 15, '2024-02-01', 150);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, DTLAN, VALOR) VALUES (1, 10, '2024-03-20', 300);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, DTLAN, VALOR) VALUES (2, 13, '2024-03-20', 30);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, DTLAN, VALOR) VALUES (3, 12, '2024-03-20', 50);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, DTLAN, VALOR) VALUES (4, 11, '2024-03-20', 100);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, DTLAN, VALOR) VALUES (5, 15, '2024-02-20', 100);
)";

// The nine amount columns, appended to each key in execution(); kUm and kDois hold them in this
// order, with the percentages last.
const QStringList kAmounts{"VLFIXADO", "VLALTERADO", "VLATUALIZADO", "VLEMPENHADO", "VLLIQUIDADO", "VLPAGO",
                           "PCEMPENHADO", "PCLIQUIDADO", "PCPAGO"};

// Key 01/001/0001/1001: fixed 1000 from allocation 1 plus 0 for allocation 6, whose fixed is NULL,
// with extra-budgetary allocation 5 left out; changed 200 (April's 5000 and allocation 5's 777
// left out), updated 1200; committed 600 + 40 = 640 without the RD and its reinforcement;
// liquidated 400 + 40 = 440; paid 300 + 30 = 330. Then 640 / 1200 = 53.33, 440 / 640 = 68.75, 330
// / 440 = 75.00.
const QString kUm = "1000.00|200.00|1200.00|640.00|440.00|330.00|53.33|68.75|75.00";
// Allocation 2: 300 fixed and updated, 200 committed, 150 liquidated, 100 paid; 200 / 300 = 66.67,
// 150 / 200 = 75.00, 100 / 150 = 66.67, so each percentage divides by the amount before it.
const QString kDois = "300.00|0.00|300.00|200.00|150.00|100.00|66.67|75.00|66.67";

// The execution window; everything dated April in kExecution and kCommitments falls outside it.
const QDate kJanuary(2024, 1, 1);
const QDate kMarch(2024, 3, 31);

}  // namespace

// Two databases, one holding the application data with the commitment cases and one holding the
// execution data, each queried by its own tests.
class TestManagementAnalysis : public QObject {
    Q_OBJECT

private slots:
    // Runs once, so both databases serve every test of the class.
    void initTestCase()
    {
        // kCommitments shares this database with kApplication, so its allocations, commitments and
        // payments take keys 51.., 501.. and 51.., apart from theirs (1..8, 101..110, 1..19).
        application_ = test::exerciseWith(QString(kApplication) + kPayments + kCommitments);
        // kExecution gets a database of its own, since it reuses allocation numbers 1 to 6 and
        // payment keys 1 to 5 with other meanings.
        execution_ = test::exerciseWith(kExecution);
    }

    // Three months up to a DTFINAL in March, February without movement.
    void applicationMonths()
    {
        // January: own revenue 100 + 10 + 1000 + 200 + 5 + 3 + 2 = 1320 (the 7777 of 1112.03 and
        // the 50000 of 03.01 left out), deduction -150 shown as 150, fundamental 21 from payment
        // 19 of commitment 102, and payment 18 of 02.01 falls before the window. February has no
        // movement but still gets a row of zeros. March is split up column by column in
        // applicationColumns.
        QCOMPARE(test::procedureRows(application_->database, "SPX_RO_GER_ANALISE_APLICACAO", -1,
                                     {QDate(2024, 1, 5), QDate(2024, 3, 20)},
                                     {"ANO", "MES", "VLRECEITAPROPRIO", "VLRECEITADEDUCAO", "VLRECEITAFUNDEB",
                                      "VLDESPESAEI", "VLDESPESAEF", "VLRESTOSPAGARED", "VLDESPESAFM",
                                      "VLDESPESAFO", "VLDESPESASD", "VLRESTOSPAGARSD"}),
                 (QStringList{"2024|1|1320.00|150.00|0.00|0.00|21.00|0.00|0.00|0.00|0.00|0.00",
                              "2024|2|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
                              "2024|3|300.00|0.00|640.00|11.00|12.00|16.00|13.00|14.00|15.00|17.00"}));
    }

    // What each column of March takes, in the window 05.01 to 20.03.
    void applicationColumns_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expected");
        QTest::newRow("own revenue: 300; 60000 on 25.03 is after the window") << "VLRECEITAPROPRIO" << "300.00";
        // 600 of 1724 plus 40 of 1325 typed FU gives 640; the 9999 of 1325 without the type stays
        // out.
        QTest::newRow("FUNDEB: 1724 and 1325 of type FU, not 1325 without it") << "VLRECEITAFUNDEB" << "640.00";
        // Commitment 101 on allocation 1 (EI) is paid 11 through R1 and 1000 through CV; only the
        // 11 counts.
        QTest::newRow("infant: through an account of binding R, not CV") << "VLDESPESAEI" << "11.00";
        // Commitment 102 on EF: 12 through R1 counts, 2000 through FU does not.
        QTest::newRow("fundamental: not through the FUNDEB account of binding CV") << "VLDESPESAEF" << "12.00";
        // Commitment 103 on FM: 13 through FU counts, 3000 through R1 does not.
        QTest::newRow("FUNDEB 60: through the account of type FU only") << "VLDESPESAFM" << "13.00";
        QTest::newRow("FUNDEB 40: through the account of type FU") << "VLDESPESAFO" << "14.00";
        // Commitment 105 on allocation 5 of binding 001/01: 15 through R1 counts, 5000 through CV
        // does not; 4000 of 106, on allocation 6 of binding 002/01, stays out.
        QTest::newRow("health: the allocation's binding of type R too") << "VLDESPESASD" << "15.00";
        // Commitment 107 of type EF on allocation 7 (321101): 16 through R1 counts, 6000 through
        // EA does not; 7000 of 110 on allocation 8 (323601) stays out.
        QTest::newRow("education carry-overs: not through EA, not on 323601") << "VLRESTOSPAGARED" << "16.00";
        // Commitment 108 from function 10 with binding 001/01: 17 through R1 counts, 8000 through
        // SA does not; 9000 of 109, of binding 002/01, stays out.
        QTest::newRow("health carry-overs: not through SA, commitment's binding R") << "VLRESTOSPAGARSD" << "17.00";
    }

    void applicationColumns()
    {
        QFETCH(QString, column);
        QFETCH(QString, expected);
        // Only the one column is asked for, so each month comes back as a single value.
        const QStringList months = test::procedureRows(application_->database, "SPX_RO_GER_ANALISE_APLICACAO", -1,
                                                       {QDate(2024, 1, 5), QDate(2024, 3, 20)}, {column});
        // Row 2 is March; value() gives an empty string when fewer rows come back, so a short
        // result fails the compare instead of crashing.
        QCOMPARE(months.value(2), expected);
    }

    void execution_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("key");
        QTest::addColumn<QStringList>("expected");

        // Body 001 under two branches: two rows; names missing stay empty, never the row
        // before's; updated 0 and -50 give 0 %.
        QTest::newRow("body") << "SPX_RO_GER_ANALISE_ORGAO"
                              << QStringList{"PODER", "ORGAO", "ORGAONOME", "PROGRAMA", "PROGRAMANOME"}
                              << QStringList{"01|001|CÂMARA MUNICIPAL|0001|PROGRAMA UM|" + kUm,
                                             "02|001|GABINETE|0001|PROGRAMA UM|" + kDois,
                                             "02|002||0002||0.00|0.00|0.00|50.00|0.00|0.00|0.00|0.00|0.00",
                                             "02|003|OBRAS|0001|PROGRAMA UM|100.00|-150.00|-50.00|10.00|0.00|0.00|0.00|0.00|0.00"};
        // Allocations 3 and 4 share function 04 and project-activity 1003, so their amounts add
        // up: fixed 0 + 100, changed -150, updated -50, committed 50 + 10 = 60.
        QTest::newRow("function") << "SPX_RO_GER_ANALISE_FUNCAO"
                                  << QStringList{"FUNCAO", "FUNCAONOME", "PROJATIV", "PROJATIVNOME"}
                                  << QStringList{"01|LEGISLATIVA|1001|ATIVIDADE UM|" + kUm,
                                                 "04|ADMINISTRAÇÃO|1002||" + kDois,
                                                 "04|ADMINISTRAÇÃO|1003|ATIVIDADE TRÊS|100.00|-150.00|-50.00|60.00|0.00|0.00|0.00|0.00|0.00"};
        // Programme splits 1003 again: 0001 holds allocation 4 (10 committed) and 0002 holds
        // allocation 3 (50), which has no programme name.
        QTest::newRow("programme") << "SPX_RO_GER_ANALISE_PROGRAMA"
                                   << QStringList{"PROGRAMA", "PROGRAMANOME", "PROJATIV", "PROJATIVNOME"}
                                   << QStringList{"0001|PROGRAMA UM|1001|ATIVIDADE UM|" + kUm,
                                                  "0001|PROGRAMA UM|1002||" + kDois,
                                                  "0001|PROGRAMA UM|1003|ATIVIDADE TRÊS|100.00|-150.00|-50.00|10.00|0.00|0.00|0.00|0.00|0.00",
                                                  "0002||1003|ATIVIDADE TRÊS|0.00|0.00|0.00|50.00|0.00|0.00|0.00|0.00|0.00"};
    }

    void execution()
    {
        QFETCH(QString, procedure);
        QFETCH(QStringList, key);
        QFETCH(QStringList, expected);
        // Keys and amounts are asked for in one list, and comparing whole lists also fixes the
        // order of the rows.
        QCOMPARE(test::procedureRows(execution_->database, procedure, -1, {kJanuary, kMarch}, key + kAmounts), expected);
    }

    void commitmentsCounted_data()
    {
        QTest::addColumn<QString>("projativ");
        QTest::addColumn<QStringList>("expected");   // committed, liquidated, paid; none: no row
        QTest::newRow("an original (no PKEMPA) beside an RD") << "9001" << QStringList{"100.00|80.00|60.00"};
        // The RD's own liquidation of 80 and payment of 60 are left out as well, not only its
        // commitment.
        QTest::newRow("an RD itself") << "9002" << QStringList{"0.00|0.00|0.00"};
        QTest::newRow("a reinforcement of an RD") << "9003" << QStringList{"0.00|0.00|0.00"};
        QTest::newRow("a reinforcement of an original") << "9004" << QStringList{"100.00|80.00|60.00"};
        // Everything of 9005 is dated April, yet its allocation still gives a row, of zeros.
        QTest::newRow("after the period") << "9005" << QStringList{"0.00|0.00|0.00"};
        // An extra-budgetary allocation gives no row at all, rather than a row of zeros.
        QTest::newRow("an extra-budgetary allocation") << "9006" << QStringList{};
    }

    void commitmentsCounted()
    {
        QFETCH(QString, projativ);
        QFETCH(QStringList, expected);
        // Uses the application database, which holds kCommitments; the other allocations there
        // have no PROJATIV, so the filter sees only the case's own allocation.
        QCOMPARE(test::rows(application_->database,
                            "SELECT * FROM SPX_RO_GER_ANALISE_FUNCAO(?, ?) WHERE PROJATIV = ?",
                            {"VLEMPENHADO", "VLLIQUIDADO", "VLPAGO"}, {kJanuary, kMarch, projativ}),
                 expected);
    }

    void missingParameter_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<bool>("startMissing");
        // Eight rows: each of the four procedures once without its start date and once without its
        // end date.
        for (const char* name : {"SPX_RO_GER_ANALISE_APLICACAO", "SPX_RO_GER_ANALISE_ORGAO",
                                 "SPX_RO_GER_ANALISE_FUNCAO", "SPX_RO_GER_ANALISE_PROGRAMA"}) {
            QTest::addRow("%s without start", name) << name << true;
            QTest::addRow("%s without end", name) << name << false;
        }
    }

    void missingParameter()
    {
        QFETCH(QString, procedure);
        QFETCH(bool, startMissing);
        // The missing date is a default-constructed db::Value, while the other date stays set.
        const std::vector<db::Value> dates{startMissing ? db::Value() : db::Value(kJanuary),
                                           startMissing ? db::Value(kMarch) : db::Value()};
        try {
            test::procedureRows(execution_->database, procedure, -1, dates, {"ANO"});
            // Getting rows back at all fails the test; only the thrown db::DbError with both texts
            // passes.
            QFAIL("no error");
        } catch (const db::DbError& e) {
            QVERIFY2(e.text().contains("ERRO") && e.text().contains("Faltam parâmetros!"), qPrintable(e.text()));
        }
    }

private:
    // The application data, its payments and the commitment cases, built once in initTestCase().
    std::unique_ptr<test::FreshDatabase> application_;
    // The budget execution data, built once in initTestCase().
    std::unique_ptr<test::FreshDatabase> execution_;
};

QTEST_GUILESS_MAIN(TestManagementAnalysis)
#include "tst_management_analysis.moc"
