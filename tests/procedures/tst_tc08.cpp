// Advances not accounted for (SPX_RO_IN13_TC08 and its entity variant) on hand-made
// advances; the expected rows are worked out by hand below.

#include <QtTest>

#include "ProcedureTestSupport.h"

using namespace velmar;

namespace {

// Advances (TPEM AD) of 2024, numbered 10 + PKEMP:
//   1  ANA    F1 (entity 1) 001/01  paid 100 (12.01); documents 60 (01.02) and 40 (15.03);
//                                   stored accountability total 60 (stale: documents make 100)
//   2  BRUNO  F1 (entity 1) 001/02  per-diem (3.3.90.14); paid 80 (06.02) and 20 (02.04);
//                                   its reinforcement 6 (entity 2) paid 15 (10.03); document 30
//                                   (01.03); reimbursement 20.03 "Notificação enviada";
//                                   stored total NULL
//   3  CARLA  F2 (entity 2) 002/01  paid 50 (02.03), no documents; reimbursement 10.04
//                                   "Tomada de contas"; stored total 10
//   4  DANIEL F1 rendered on 01.02.2024 (DTPRESTACAO): never listed
//   5  ANA    F1 (entity 1) 001/01  dated 05.04; paid 10 (06.04)
//   7  BRUNO  F1 ordinary commitment (OR) with payments: never listed
const char* const kAdvances = R"(
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA) VALUES (1, 1, '02', '002', '001', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA) VALUES (2, 2, '01', '001', '001', 'N');
INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'ANA SOUZA');
INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'BRUNO LIMA');
INSERT INTO DESFOR (CODIF, NOME) VALUES (3, 'CARLA DIAS');
INSERT INTO DESFOR (CODIF, NOME) VALUES (4, 'DANIEL REIS');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, FICHA, CODIF, CATEC, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (1, NULL, 11, '2024-01-10', 'AD', 1, 1, '3.3.90.30', '001', '01', 100, 'PA-1');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, FICHA, CODIF, CATEC, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (2, NULL, 12, '2024-02-05', 'AD', 1, 2, '3.3.90.14', '001', '02', 100, 'PA-2');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, FICHA, CODIF, CATEC, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (3, NULL, 13, '2024-03-01', 'AD', 2, 3, '3.3.90.39', '002', '01', 50, 'PA-3');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, FICHA, CODIF, CATEC, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (4, NULL, 14, '2024-01-20', 'AD', 1, 4, '3.3.90.30', '001', '01', 70, 'PA-4');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, FICHA, CODIF, CATEC, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (5, NULL, 15, '2024-04-05', 'AD', 1, 1, '3.3.90.30', '001', '01', 10, 'PA-5');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, FICHA, CODIF, CATEC, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (6, 2, 12, '2024-03-09', 'AD', 2, 2, '3.3.90.14', '001', '02', 15, 'PA-2');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, FICHA, CODIF, CATEC, VINGRUPO, VINCODIGO, VADEM, PROC) VALUES (7, NULL, 17, '2024-01-05', 'OR', 1, 2, '3.3.90.30', '001', '01', 90, 'PO-7');
INSERT INTO DESPESAD (PKEMP, TOTALPRESTACAO, DTPRESTACAO, DTNATUREZA, NATUREZA) VALUES (1, 60, NULL, NULL, NULL);
INSERT INTO DESPESAD (PKEMP, TOTALPRESTACAO, DTPRESTACAO, DTNATUREZA, NATUREZA) VALUES (2, NULL, NULL, '2024-03-20', 'Notificação enviada');
INSERT INTO DESPESAD (PKEMP, TOTALPRESTACAO, DTPRESTACAO, DTNATUREZA, NATUREZA) VALUES (3, 10, NULL, '2024-04-10', 'Tomada de contas');
INSERT INTO DESPESAD (PKEMP, TOTALPRESTACAO, DTPRESTACAO, DTNATUREZA, NATUREZA) VALUES (4, 0, '2024-02-01', NULL, NULL);
INSERT INTO DESPESAD (PKEMP, TOTALPRESTACAO, DTPRESTACAO, DTNATUREZA, NATUREZA) VALUES (5, NULL, NULL, NULL, NULL);
INSERT INTO DESPESADDOC (PKDOC, PKEMP, DATA, TOTAL) VALUES (1, 1, '2024-02-01', 60);
INSERT INTO DESPESADDOC (PKDOC, PKEMP, DATA, TOTAL) VALUES (2, 1, '2024-03-15', 40);
INSERT INTO DESPESADDOC (PKDOC, PKEMP, DATA, TOTAL) VALUES (3, 2, '2024-03-01', 30);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, DTLAN, VALOR) VALUES (1, 1, '2024-01-12', 100);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, DTLAN, VALOR) VALUES (2, 2, '2024-02-06', 80);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, DTLAN, VALOR) VALUES (3, 2, '2024-04-02', 20);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, DTLAN, VALOR) VALUES (4, 6, '2024-03-10', 15);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, DTLAN, VALOR) VALUES (5, 3, '2024-03-02', 50);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, DTLAN, VALOR) VALUES (6, 4, '2024-01-21', 70);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, DTLAN, VALOR) VALUES (7, 5, '2024-04-06', 10);
INSERT INTO RATEIO_PAGAMENTO (PKRATEIO, PKEMP, DTLAN, VALOR) VALUES (8, 7, '2024-01-06', 90);
)";

const QStringList kColumns{"OUT_RESPONSAVEL", "OUT_PROCESSO", "OUT_DTRESPONSABILIDADE", "OUT_NTRESPONSABILIDADE",
                           "OUT_CONCEDIDO", "OUT_PRESTADO", "OUT_INSCRITO", "OUT_DTRESSARCIMENTO",
                           "OUT_NTRESSARCIMENTO"};

// At 31.03: ANA's first advance is fully accounted for (100 paid, 100 documented); BRUNO has
// 80 + 15 (reinforcement) paid by then, the 20 of April not yet; CARLA's reimbursement
// measure is dated after the date.
const QString kBruno0331 = "BRUNO LIMA|PA-2|2024-02-05|Diária - Pessoal Civil (12/2024)|95.00|30.00|65.00|2024-03-20|Notificação enviada";
const QString kCarla0331 = "CARLA DIAS|PA-3|2024-03-01|Adiantamento/Suprimento (13/2024)|50.00|0.00|50.00||";
// At 30.04 BRUNO has 115 paid; CARLA's measure is shown; ANA's second advance is there.
const QString kBruno0430 = "BRUNO LIMA|PA-2|2024-02-05|Diária - Pessoal Civil (12/2024)|115.00|30.00|85.00|2024-03-20|Notificação enviada";
const QString kCarla0430 = "CARLA DIAS|PA-3|2024-03-01|Adiantamento/Suprimento (13/2024)|50.00|0.00|50.00|2024-04-10|Tomada de contas";
const QString kAna0430 = "ANA SOUZA|PA-5|2024-04-05|Adiantamento/Suprimento (15/2024)|10.00|0.00|10.00||";

}  // namespace

class TestTc08 : public QObject {
    Q_OBJECT

private slots:
    // The calls of the listing run in transactions that are rolled back; the pre-adjustment
    // they make does not change what they list.
    void initTestCase()
    {
        fresh_ = std::make_unique<test::FreshDatabase>();
        test::installProcedures(fresh_->database);
        test::runScript(fresh_->database, kAdvances);
    }

    void openAdvances_data()
    {
        QTest::addColumn<int>("entity");   // -1: the plain procedure
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("29.02: payments and documents up to the date") << -1 << "" << "" << "2024.02.29"
            << QStringList{"ANA SOUZA|PA-1|2024-01-10|Adiantamento/Suprimento (11/2024)|100.00|60.00|40.00||",
                           "BRUNO LIMA|PA-2|2024-02-05|Diária - Pessoal Civil (12/2024)|80.00|0.00|80.00||"};
        QTest::newRow("31.03: fully accounted, later payment, later reimbursement")
            << -1 << "" << "" << "2024.03.31" << QStringList{kBruno0331, kCarla0331};
        QTest::newRow("30.04") << -1 << "" << "" << "2024.04.30" << QStringList{kBruno0430, kCarla0430, kAna0430};
        QTest::newRow("before every advance") << -1 << "" << "" << "2023.12.31" << QStringList{};
        QTest::newRow("group 001") << -1 << "001" << "" << "2024.04.30" << QStringList{kBruno0430, kAna0430};
        QTest::newRow("code 01") << -1 << "" << "01" << "2024.04.30" << QStringList{kCarla0430, kAna0430};
        QTest::newRow("group 001 code 02") << -1 << "001" << "02" << "2024.04.30" << QStringList{kBruno0430};
        QTest::newRow("entity 1: reinforcement of entity 2 still counted")
            << 1 << "" << "" << "2024.04.30" << QStringList{kBruno0430, kAna0430};
        QTest::newRow("entity 2") << 2 << "" << "" << "2024.04.30" << QStringList{kCarla0430};
        QTest::newRow("entity 2, group 001") << 2 << "001" << "" << "2024.04.30" << QStringList{};
    }

    void openAdvances()
    {
        QFETCH(int, entity);
        QFETCH(QString, group);
        QFETCH(QString, code);
        QFETCH(QString, date);
        QFETCH(QStringList, expected);

        const QStringList got = entity < 0
            ? test::rows(fresh_->database, "SELECT * FROM SPX_RO_IN13_TC08(?, ?, ?)", kColumns, {group, code, date})
            : test::rows(fresh_->database, "SELECT * FROM SPX_RO_IN13_TC08_ENT(?, ?, ?, ?)", kColumns,
                         {std::int64_t(entity), group, code, date});
        QCOMPARE(got, expected);
    }

    // Every call first brings stale accountability totals up to their documents, for every
    // advance whatever the entity or binding asked; totals without documents or NULL stay.
    void preAdjustment_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("plain") << "SELECT * FROM SPX_RO_IN13_TC08('002', '', '2024.01.01')";
        QTest::newRow("entity 2") << "SELECT * FROM SPX_RO_IN13_TC08_ENT(2, '', '', '2024.01.01')";
    }

    void preAdjustment()
    {
        QFETCH(QString, call);
        test::runScript(fresh_->database, "UPDATE DESPESAD SET TOTALPRESTACAO = 60 WHERE PKEMP = 1;");   // stale again
        {
            db::Transaction transaction(fresh_->database);
            db::Statement statement(transaction, call);
            statement.execute();
            QVERIFY(!statement.next());
            statement.close();
            transaction.commit();
        }
        QCOMPARE(test::rows(fresh_->database, "SELECT PKEMP, TOTALPRESTACAO FROM DESPESAD ORDER BY PKEMP",
                            {"PKEMP", "TOTALPRESTACAO"}),
                 (QStringList{"1|100.00", "2|", "3|10.00", "4|0.00", "5|"}));
    }

private:
    std::unique_ptr<test::FreshDatabase> fresh_;
};

QTEST_GUILESS_MAIN(TestTc08)
#include "tst_tc08.moc"
