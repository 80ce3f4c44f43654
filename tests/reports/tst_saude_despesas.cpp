// The expense and carry-over annexes of IN14-SAÚDE (XIII, XIII A, XIV, XV, XVI) rendered by
// velmar-cli on one hand-made exercise, March 2024, with the program's procedures installed;
// the figures are worked out by hand below.
//
// Bindings: 001/01 own resources ('R'); 002/01 an agreement ('CV'); 0'1/01 ('R', a quote in
// the group). Bank accounts of 001/01: A1 health ('SA', balance 100), B1 health ('SA',
// balance 50), C1 of another type ('MO'), D1 without a type; details A1/1 and B1/1 of 001/01.
// Allocations: 11 health 10.301 3.3.90.30 of 001/01; 12 health of 0'1/01; 21 carried over
// (321101) of 001/01.
// Commitments of the exercise: 1 (alloc 11, 05.03, 1,000, GAMA SA), liquidated 500 on 08.03,
// paid 300 on 10.03 from A1 and 200 on 20.03 from B1; 2 (alloc 11, 06.03, 80, ALFA LTDA),
// unpaid; 3 (alloc 12, 02.04, 60, BETA ME), unpaid.
// Carried over (alloc 21, from 2023): 31 type SD, former code 10.301 (400, BETA ME): 100 from
// A1 on 05.03; 32 type SD, former code 10.122 (300, GAMA SA): 50 from A1 on 06.03, 60 from C1
// on 07.03, 70 from D1 on 08.03 (sub-number 3); 33 no type, former code 10.302, binding 002
// (200, ALFA LTDA): 40 from A1 on 09.03.
//
// XIII: one group 10.301.0005.2010 / 3.3.90.30 (committed 1,080 in the month and the year,
// liquidated 500, paid 500), shaded, and its two payment lines A1 300 and B1 200, plain; the
// month's paid total 500,00 (each payment once).
// XIII A: the same two payments, 500,00.
// XIV (health accounts): 31 100 and 32 50 = 150,00 (33's binding is not 'R').
// XV (any other account, one without a type included): 32 60 and 32/3 70 = 130,00.
// XVI, unpaid on 31.12: 2 (80) takes A1 80; 1 (500) takes A1's remaining 20, B1 50 and leaves
// 430 without an account; 3 (60) has no account of its binding. All: 640,00; group 001:
// 580,00; group 0'1: 60,00.

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "ReportDump.h"

using namespace velmar::test;

namespace {

const QList<double> kPaymentList{0, 48.2, 112.46, 151.02, 189.58, 221.71, 266.7};
const QList<double> kRestosPaid{0, 24.36, 85.25, 104.73, 141.27, 177.8, 196.07, 217.99, 242.34, 266.7};
const QList<double> kRestosInscribed{0, 26.02, 91.07, 111.88, 150.91, 195.15, 214.66, 238.08, 266.7};
const QString kMoney = "^[\\d.]+,\\d\\d$";

const char* const kExercise = R"(
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('001', '01', 'SAÚDE 15%', 'R');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('002', '01', 'CONVÊNIO SUS', 'CV');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('0''1', '01', 'GRUPO COM ASPA', 'R');
INSERT INTO DESCON (CONTA, TIPO, RECUR, VINGRUPO, VINCODIGO, SALDO) VALUES ('A1', 'SA', 'SAÚDE PRÓPRIA', '001', '01', 100);
INSERT INTO DESCON (CONTA, TIPO, RECUR, VINGRUPO, VINCODIGO, SALDO) VALUES ('B1', 'SA', 'SAÚDE PRÓPRIA', '001', '01', 50);
INSERT INTO DESCON (CONTA, TIPO, RECUR, VINGRUPO, VINCODIGO, SALDO) VALUES ('C1', 'MO', 'MOVIMENTO', '001', '01', 0);
INSERT INTO DESCON (CONTA, TIPO, RECUR, VINGRUPO, VINCODIGO, SALDO) VALUES ('D1', NULL, 'SEM TIPO', '001', '01', 0);
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, VINGRUPO, VINCODIGO) VALUES ('A1', 1, '001', '01');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, VINGRUPO, VINCODIGO) VALUES ('B1', 1, '001', '01');
INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, CFPRO, FUNCAO, SUBFUNCAO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (11, 1, '3.3.90.30', '10.301.0005.2010', '10', '301', 'SD', 'N', '333903', '001', '01');
INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, CFPRO, FUNCAO, SUBFUNCAO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (12, 1, '3.3.90.30', '10.301.0005.2010', '10', '301', 'SD', 'N', '333903', '0''1', '01');
INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, CFPRO, FUNCAO, SUBFUNCAO, TIPO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (21, 1, NULL, NULL, '10', '301', 'SD', 'S', '321101', '001', '01');
INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'ALFA LTDA');
INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'BETA ME');
INSERT INTO DESFOR (CODIF, NOME) VALUES (3, 'GAMA SA');
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, TIPO, FICHA, CODIF, CATEC, PROC, VINGRUPO, VINCODIGO, VADEM) VALUES (1, 1, '2024-03-05', 'OR', 'SD', 11, 3, '3.3.90.30', 'P-1', '001', '01', 1000);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, TIPO, FICHA, CODIF, CATEC, PROC, VINGRUPO, VINCODIGO, VADEM) VALUES (2, 2, '2024-03-06', 'OR', 'SD', 11, 1, '3.3.90.30', 'P-2', '001', '01', 80);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, TIPO, FICHA, CODIF, CATEC, PROC, VINGRUPO, VINCODIGO, VADEM) VALUES (3, 3, '2024-04-02', 'OR', 'SD', 12, 2, '3.3.90.30', 'P-3', '0''1', '01', 60);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, TIPO, FICHA, CODIF, CATEC_ANT, CFPRO_ANT, PROC, VINGRUPO, VINCODIGO, VADEM) VALUES (31, 31, '2023-05-10', 'OR', 'SD', 21, 2, '3.3.90.30', '10.301.0005.2010', 'P-31', '001', '01', 400);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, TIPO, FICHA, CODIF, CATEC_ANT, CFPRO_ANT, PROC, VINGRUPO, VINCODIGO, VADEM) VALUES (32, 32, '2023-06-10', 'OR', 'SD', 21, 3, '3.3.90.39', '10.122.0005.2011', 'P-32', '001', '01', 300);
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, TIPO, FICHA, CODIF, CATEC_ANT, CFPRO_ANT, PROC, VINGRUPO, VINCODIGO, VADEM) VALUES (33, 33, '2023-07-10', 'OR', NULL, 21, 1, '3.3.90.30', '10.302.0001.2001', 'P-33', '002', '01', 200);
INSERT INTO LIQUIDACAO (PKLIQ, PKEMP, DATAE, VALOR) VALUES (1, 1, '2024-03-08', 500);
INSERT INTO ORDPAG (ORDPG, DATA, DTPAG, COMP, VALOR) VALUES (1, '2024-03-10', '2024-03-10', 'S', 300);
INSERT INTO ORDPAG (ORDPG, DATA, DTPAG, COMP, VALOR) VALUES (2, '2024-03-20', '2024-03-20', 'S', 200);
INSERT INTO ORDPAGEMP (PKOPE, ORDPG, PKEMP, VALOR) VALUES (1, 1, 1, 300);
INSERT INTO ORDPAGEMP (PKOPE, ORDPG, PKEMP, VALOR) VALUES (2, 2, 1, 200);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, CONTAD, DTLAN, VALOR) VALUES (1, 1, 1, 1, 0, 'A1', 1, '2024-03-10', 300);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, CONTAD, DTLAN, VALOR) VALUES (2, 2, 1, 1, 0, 'B1', 1, '2024-03-20', 200);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, CONTAD, DTLAN, VALOR) VALUES (10, 10, 31, 31, 0, 'A1', 1, '2024-03-05', 100);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, CONTAD, DTLAN, VALOR) VALUES (11, 11, 32, 32, 0, 'A1', 1, '2024-03-06', 50);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, CONTAD, DTLAN, VALOR) VALUES (12, 12, 32, 32, 0, 'C1', 1, '2024-03-07', 60);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, CONTAD, DTLAN, VALOR) VALUES (13, 13, 32, 32, 3, 'D1', 1, '2024-03-08', 70);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, CONTAD, DTLAN, VALOR) VALUES (14, 14, 33, 33, 0, 'A1', 1, '2024-03-09', 40);
)";

}  // namespace

class TestSaudeDespesas : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    QTemporaryDir out_;

    QStringList listing(const QString& report, const QStringList& opcoes, const QList<double>& columns)
    {
        const QString pdf = renderPdf(db_->home(), QStringList{"render", report, "--today", "2024-04-02", "--yes"} + opcoes,
                                      out_.filePath(QString(QTest::currentDataTag()) + ".pdf"));
        return linesWhere(pdfColumns(pdf, columns), int(columns.size()) - 2, kMoney);
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>();
        insertTestMunicipality(*db_);
        for (const QString& statement : QString::fromUtf8(kExercise).split(";\n", Qt::SkipEmptyParts))
            if (!statement.trimmed().isEmpty()) db_->execute(statement.trimmed());
        db_->writeHome();
        configuraOrdenador(db_->home(), false);
        db_->detach();
        const QString failure = installProceduresOn(db_->home());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // The group's line over the grey shape, its payments plain, and the month's paid total.
    void executionPage()
    {
        const QString dump = cliDump(db_->home(), {"render", "IN14-SAUDE/13", "--month", "3", "--today", "2024-04-02"});
        VERIFY_DUMP("saude13_marco", dump);
    }

    void listings_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QList<double>>("columns");
        QTest::addColumn<QStringList>("linhas");
        const QString paid = " |  |  |  |  |  | TOTAL PAGO |  | ";
        QTest::newRow("XIII A: os pagamentos do mês")
            << "IN14-SAUDE/13A" << QStringList{"--month", "3"} << kPaymentList
            << QStringList{"P-1 | 10.301.0005.2010 | 3.3.90.30 | A1 | 10/03/2024 | 300,00",
                           "P-1 | 10.301.0005.2010 | 3.3.90.30 | B1 | 20/03/2024 | 200,00",
                           " |  |  | TOTAIS |  | 500,00"};
        QTest::newRow("XIV: contas de saúde")
            << "IN14-SAUDE/14" << QStringList{"--month", "3"} << kRestosPaid
            << QStringList{"P-31 | BETA ME | 31 | 10.301.0005.2010 | SAÚDE PRÓPRIA | 05/03/2024 | A1 | 400,00 | 100,00",
                           "P-32 | GAMA SA | 32 | 10.122.0005.2011 | SAÚDE PRÓPRIA | 06/03/2024 | A1 | 300,00 | 50,00",
                           paid + "150,00"};
        QTest::newRow("XV: outras contas, também a sem tipo")
            << "IN14-SAUDE/15" << QStringList{"--month", "3"} << kRestosPaid
            << QStringList{"P-32 | GAMA SA | 32 | 10.122.0005.2011 | MOVIMENTO | 07/03/2024 | C1 | 300,00 | 60,00",
                           "P-32 | GAMA SA | 32/3 | 10.122.0005.2011 | SEM TIPO | 08/03/2024 | D1 | 300,00 | 70,00",
                           paid + "130,00"};
        QTest::newRow("XIV: mês sem pagamentos") << "IN14-SAUDE/14" << QStringList{"--month", "2"} << kRestosPaid
                                                 << QStringList{paid + "0,00"};
    }

    void listings()
    {
        QFETCH(QString, report);
        QFETCH(QStringList, opcoes);
        QFETCH(QList<double>, columns);
        QFETCH(QStringList, linhas);
        QCOMPARE(listing(report, opcoes, columns), linhas);
    }

    void inscribed_data()
    {
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QStringList>("linhas");
        const QString total = " |  |  |  |  | TOTAL INSCRITO |  | ";
        const QString alfa = "P-2 | ALFA LTDA | 2/2024-OR | 10.301.0005.2010 | SAÚDE 15% | 06/03/2024 | A1 | 80,00";
        const QStringList gama{"P-1 | GAMA SA | 1/2024-OR* | 10.301.0005.2010 | SAÚDE 15% | 05/03/2024 | A1 | 20,00",
                               "P-1 | GAMA SA | 1/2024-OR* | 10.301.0005.2010 | SAÚDE 15% | 05/03/2024 | B1 | 50,00",
                               "P-1 | GAMA SA | 1/2024-OR* | 10.301.0005.2010 | SAÚDE 15% | 05/03/2024 |  | 430,00"};
        const QString beta = "P-3 | BETA ME | 3/2024-OR | 10.301.0005.2010 | GRUPO COM ASPA | 02/04/2024 |  | 60,00";
        QTest::newRow("sem grupo") << QStringList{"--month", "12"}
                                   << QStringList{alfa, beta} + gama + QStringList{total + "640,00"};
        QTest::newRow("grupo 001") << QStringList{"--month", "12", "--group", "001"}
                                   << QStringList{alfa} + gama + QStringList{total + "580,00"};
        QTest::newRow("grupo com aspa") << QStringList{"--month", "12", "--group", "0'1"}
                                        << QStringList{beta, total + "60,00"};
    }

    void inscribed()
    {
        QFETCH(QStringList, opcoes);
        QFETCH(QStringList, linhas);
        QCOMPARE(listing("IN14-SAUDE/16", opcoes, kRestosInscribed), linhas);
    }
};

QTEST_MAIN(TestSaudeDespesas)
#include "tst_saude_despesas.moc"
