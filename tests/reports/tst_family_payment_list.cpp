// The payment-list family (the month's payments summed per process, project-activity or
// functional code, element, account and date): IN14-ENSINO 02, 03A, 08 and 09 (the forms of
// 2006 on) and IN14-SAÚDE 13A, each laid out on one hand-made March 2024 and compared with its
// reviewed listing (expected/); the totals below are worked out by hand from these rows.
//
// Bindings: 001/01 own resources ('R'); 002/01 FUNDEB ('F').
// Accounts: C1 untyped, 001/01 (detail 1 of 001/01); CE1 type 'CE', 001/01; F1 type 'FA',
// 002/01 (detail 1 of 002/01).
// Allocations (entity, type, subfunction, project-activity, element, binding):
//    1  1 EI 365 2030 3.3.90.39 001/01             infant teaching
//    2  1 EF 361 2011 3.3.90.30 001/01             fundamental teaching
//    3  2 EF 361 2011 3.3.90.30 001/01             fundamental teaching, the other entity
//    4  2 FM 361 2012 3.1.90.11 002/01             teachers' pay
//    5  2 FM extra-budgetary 323601, 2012, no element  employer social security
//    6  2 FM 361 2012 3.3.90.30 002/01             FUNDEB, not pay (3.3)
//    7  2 FO 361 2040 3.3.90.39 002/01             FUNDEB 40 %
//    8  1 SD function 10, 301, 10.301.0005.2010, 3.3.90.30, 001/01   health
//    9  1 -- function 10, 122, 10.122.0005.2001, 3.3.90.39, 001/01   health administration
//   10  1 SD function 10, 301, extra-budgetary 323601, 10.301.0005.2010, 001/01
// Payments (commitment: process, allocation; account; date; value):
//    1 P-01 a1  C1  05.03 100 and C1 05.03 40 (one line of 140), CE1 06.03 25, C1 01.04 999
//    2 P-02 a1 (an 'RD' commitment)  C1 07.03 30
//    3 P-03 a2  C1  10.03 200;  F1 11.03 15 (account binding not 'R')
//    4 P-04 a3  C1  12.03 70
//    5 P-05 a4  F1  25.03 1000
//    6 P-06 a5  F1  25.03 150
//    7 P-07 a6  F1  26.03 60
//    8 P-08 a7  F1  26.03 300
//    9 P-09 a7 (an 'RD' commitment)  F1 27.03 20
//   10 P-10 a8  C1  10.03 500 (detail 1);  F1 10.03 35 (detail of binding 'F')
//   11 P-11 a9  C1  11.03 80
//   12 P-12 a10 C1  12.03 45
//
// II (infant, not 'RD', not a 'CE' account):       P-01 140                       =   140,00
// III A (fundamental, both bindings 'R'):           P-03 200 + P-04 70             =   270,00
//   entity 1:                                       P-03 200                       =   200,00
// VIII (FM with element 3.1.9, or 3236):            P-05 1.000 + P-06 150 (EXTRA)  = 1.150,00
// IX (FO, not 'RD'):                                P-08 300                       =   300,00
// XIII A (function 10, subfunction 30x or 'SD', both bindings 'R'):
//                                                   P-10 500 + P-12 45 (EXTRA)     =   545,00

#include <QtTest>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "DumpItems.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"

using namespace velmar::test;

class TestPaymentListFamily : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>(2024);
        insertTestClient(*db_);
        db_->insert("TABEMPRESA", "EMPRESA, NOME", {"1, 'SECRETARIA DE EDUCAÇÃO'", "2, 'FUNDO DE EDUCAÇÃO'"});
        db_->insert("VINCODIGO", "VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO",
                    {"'001', '01', 'RECURSOS PRÓPRIOS', 'R'", "'002', '01', 'FUNDEB', 'F'"});
        db_->insert("TABPROJATIV", "PROJATIV, NOME",
                    {"'2030', 'Creche Municipal'", "'2011', 'Manutenção do Ensino Fundamental'",
                     "'2012', 'Remuneração do Magistério'", "'2040', 'Transporte Escolar'",
                     "'2010', 'Atenção Básica'", "'2001', 'Administração da Saúde'"});
        db_->insert("DESCON", "CONTA, BANCO, AGENCIA, EMPRESA, VINGRUPO, VINCODIGO, TIPO",
                    {"'C1', '001', '0001', 1, '001', '01', NULL", "'CE1', '001', '0002', 1, '001', '01', 'CE'",
                     "'F1', '104', '0003', 2, '002', '01', 'FA'"});
        db_->insert("DESCON_DETALHE", "CONTA, CONTAD, VINGRUPO, VINCODIGO", {"'C1', 1, '001', '01'", "'F1', 1, '002', '01'"});
        db_->insert("DESDIS", "FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, CFPRO, EXTRA, BALCO, TIPO, VINGRUPO, VINCODIGO",
                    {"1, 1, '12', '365', '0010', '2030', '3.3.90.39', '12.365.0010.2030', 'N', '331', 'EI', '001', '01'",
                     "2, 1, '12', '361', '0010', '2011', '3.3.90.30', '12.361.0010.2011', 'N', '331', 'EF', '001', '01'",
                     "3, 2, '12', '361', '0010', '2011', '3.3.90.30', '12.361.0010.2011', 'N', '331', 'EF', '001', '01'",
                     "4, 2, '12', '361', '0012', '2012', '3.1.90.11', '12.361.0012.2012', 'N', '331', 'FM', '002', '01'",
                     "5, 2, NULL, NULL, NULL, '2012', NULL, NULL, 'S', '323601', 'FM', '002', '01'",
                     "6, 2, '12', '361', '0012', '2012', '3.3.90.30', '12.361.0012.2012', 'N', '331', 'FM', '002', '01'",
                     "7, 2, '12', '361', '0012', '2040', '3.3.90.39', '12.361.0012.2040', 'N', '331', 'FO', '002', '01'",
                     "8, 1, '10', '301', '0005', '2010', '3.3.90.30', '10.301.0005.2010', 'N', '331', 'SD', '001', '01'",
                     "9, 1, '10', '122', '0005', '2001', '3.3.90.39', '10.122.0005.2001', 'N', '331', NULL, '001', '01'",
                     "10, 1, '10', '301', '0005', '2010', NULL, '10.301.0005.2010', 'S', '323601', 'SD', '001', '01'"});
        db_->insert("DESFOR", "CODIF, NOME", {"1, 'ALFA LTDA'"});
        QStringList commitments;
        for (int i = 1; i <= 12; ++i) {
            const int ficha = QList<int>{0, 1, 1, 2, 3, 4, 5, 6, 7, 7, 8, 9, 10}.at(i);
            const bool rd = i == 2 || i == 9;
            commitments << QString("%1, %1, '2024-03-01', '%2', %3, 1, 'P-%4', 500").arg(i).arg(rd ? "RD" : "OR").arg(ficha)
                               .arg(i, 2, 10, QChar('0'));
        }
        db_->insert("DESPES", "PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, PROC, VADEM", commitments);
        db_->insert("RATEIO_PAGAMENTO", "PKRATEIO, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, CONTAD, DTLAN, VALOR",
                    {"1, 1, 1, 1, 0, 'C1', 1, '2024-03-05', 100", "2, 2, 1, 1, 0, 'C1', 1, '2024-03-05', 40",
                     "3, 3, 1, 1, 0, 'CE1', 1, '2024-03-06', 25", "4, 4, 1, 1, 0, 'C1', 1, '2024-04-01', 999",
                     "5, 5, 2, 2, 0, 'C1', 1, '2024-03-07', 30", "6, 6, 3, 3, 0, 'C1', 1, '2024-03-10', 200",
                     "7, 7, 3, 3, 0, 'F1', 1, '2024-03-11', 15", "8, 8, 4, 4, 0, 'C1', 1, '2024-03-12', 70",
                     "9, 9, 5, 5, 0, 'F1', 1, '2024-03-25', 1000", "10, 10, 6, 6, 0, 'F1', 1, '2024-03-25', 150",
                     "11, 11, 7, 7, 0, 'F1', 1, '2024-03-26', 60", "12, 12, 8, 8, 0, 'F1', 1, '2024-03-26', 300",
                     "13, 13, 9, 9, 0, 'F1', 1, '2024-03-27', 20", "14, 14, 10, 10, 0, 'C1', 1, '2024-03-10', 500",
                     "15, 15, 10, 10, 0, 'F1', 1, '2024-03-10', 35", "16, 16, 11, 11, 0, 'C1', 1, '2024-03-11', 80",
                     "17, 17, 12, 12, 0, 'C1', 1, '2024-03-12', 45"});
        db_->writeHome();
        configuraOrdenador(db_->home(), false);
        db_->detach();
    }

    void page_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");    // processes and amounts of the detail lines
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("absent");   // processes that must not print
        QTest::newRow("II infantil") << "IN14-ENSINO/02" << QStringList{"--month", "3"} << "lista_pagamentos_ii_marco"
                                     << QStringList{"P-01 140,00"} << "140,00"
                                     << QStringList{"P-02", "P-03", "P-05", "P-08", "P-10"};
        QTest::newRow("III A fundamental") << "IN14-ENSINO/03A" << QStringList{"--month", "3"} << "lista_pagamentos_iiia_marco"
                                           << QStringList{"P-03 200,00", "P-04 70,00"} << "270,00"
                                           << QStringList{"P-01", "P-05", "P-10"};
        QTest::newRow("III A entidade 1") << "IN14-ENSINO/03A" << QStringList{"--month", "3", "--entity", "1"}
                                          << "lista_pagamentos_iiia_entidade1_marco" << QStringList{"P-03 200,00"} << "200,00"
                                          << QStringList{"P-04"};
        QTest::newRow("VIII magistério") << "IN14-ENSINO/08" << QStringList{"--month", "3"} << "lista_pagamentos_viii_marco"
                                         << QStringList{"P-05 1.000,00", "P-06 150,00"} << "1.150,00"
                                         << QStringList{"P-07", "P-08", "P-09"};
        QTest::newRow("IX FUNDEB 40%") << "IN14-ENSINO/09" << QStringList{"--month", "3"} << "lista_pagamentos_ix_marco"
                                       << QStringList{"P-08 300,00"} << "300,00" << QStringList{"P-05", "P-07", "P-09"};
        QTest::newRow("XIII A saúde") << "IN14-SAUDE/13A" << QStringList{"--month", "3"} << "lista_pagamentos_saude13a_marco"
                                      << QStringList{"P-10 500,00", "P-12 45,00"} << "545,00" << QStringList{"P-11", "P-01"};
    }

    // The whole page against its reviewed listing, then the figures worked out above.
    void page()
    {
        QFETCH(QString, report);
        QFETCH(QStringList, options);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        QFETCH(QString, total);
        QFETCH(QStringList, absent);
        const QString dump = cliDump(db_->home(), QStringList{"render", report, "--today", "2024-04-02"} + options);
        VERIFY_DUMP(expected, dump);
        QCOMPARE(dumpLines(dump, "detalhe", {"PROC", "SUM"}), lines);
        QCOMPARE(dumpTexts(dump, "resumo/totalSUM"), QStringList{total});
        const QStringList texts = dumpAllTexts(dump);
        for (const QString& process : absent) QVERIFY2(!texts.contains(process), qPrintable(process));
    }
};

QTEST_MAIN(TestPaymentListFamily)
#include "tst_family_payment_list.moc"
