// The family of restos a pagar inscribed (commitments of the exercise still unpaid on 31
// December, each spread over the bank balances of its binding): IN14-ENSINO 06 and 11 and
// IN14-SAÚDE 16, laid out on one hand-made exercise 2024 (December, with the program's
// procedures installed) and compared with their reviewed listings (expected/); the totals
// below are worked out by hand from these rows.
//
// Bindings: 001/01 own resources ('R'); 002/01 FUNDEB ('F'); 003/01 "SAÚDE 15%" ('R').
// Accounts (binding, type, balance): E1 001/01 none 100; E2 001/01 none 0; F1 002/01 'FA' 300;
// F2 002/01 'MO' 1.000; S1 003/01 none 50.
// Allocations: 1 EI 12.365.0010.2030; 2 EF 12.361.0010.2011; 3 EO 12.366.0010.2050 (all 001/01);
// 4 FM 12.361.0012.2012; 5 FO 12.361.0012.2040 (002/01); 6 SD function 10 10.301.0005.2010
// (003/01); 7 function 10 10.302.0005.2020 of binding 002/01.
// Commitments of 2024 (number, allocation, supplier, binding, value, paid):
//   1 a1 ALFA 001 80          2 a2 BETA 001 150, paid 100      3 a3 ALFA 001 40
//   4 a2 BETA 001 25 ('RD')   5 a4 GAMA 002 200                 6 a5 ALFA 002 120, paid 120
//   7 a5 BETA 002 150         8 a6 GAMA 003 90                  9 a7 ALFA 002 60
// Commitments are spread in the order of their functional code within a binding:
//
// VI (EI/EF; accounts of a binding of type 'R'): 2 (12.361) leaves 50, taken from E1 (100 -> 50);
//   1 (12.365) takes E1's 50, marked "*", and 30 without an account (E2 has no balance).
//   3 is 'EO', 4 an 'RD'. Total 50 + 50 + 30 = 130,00. With binding group 002: nothing, 0,00.
// XI (FM/FO; accounts 'FU' or 'FA'): 5 (…2012) takes 200 of F1 (300 -> 100); 6 is paid; 7
//   (…2040) takes F1's 100, marked "*", and 50 without an account (F2 is 'MO').
//   Total 200 + 100 + 50 = 350,00.
// XVI (function 10 or 'SD', allocation's binding 'R'; any account): 8 takes S1's 50, marked
//   "*", and 40 without an account. 9's allocation is of binding 'F'. Total 90,00.

#include <QtTest>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "DumpItems.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"

using namespace velmar::test;

class TestRestosInscribedFamily : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>(2024);
        insertTestMunicipality(*db_);
        db_->insert("VINCODIGO", "VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO",
                    {"'001', '01', 'RECURSOS PRÓPRIOS', 'R'", "'002', '01', 'FUNDEB', 'F'", "'003', '01', 'SAÚDE 15%', 'R'"});
        db_->insert("DESCON", "CONTA, BANCO, AGENCIA, VINGRUPO, VINCODIGO, TIPO, SALDO",
                    {"'E1', '001', '0001', '001', '01', NULL, 100", "'E2', '001', '0001', '001', '01', NULL, 0",
                     "'F1', '104', '0002', '002', '01', 'FA', 300", "'F2', '104', '0002', '002', '01', 'MO', 1000",
                     "'S1', '001', '0003', '003', '01', NULL, 50"});
        db_->insert("DESDIS", "FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CFPRO, EXTRA, BALCO, TIPO, VINGRUPO, VINCODIGO",
                    {"1, 1, '12', '365', '12.365.0010.2030', 'N', '331', 'EI', '001', '01'",
                     "2, 1, '12', '361', '12.361.0010.2011', 'N', '331', 'EF', '001', '01'",
                     "3, 1, '12', '366', '12.366.0010.2050', 'N', '331', 'EO', '001', '01'",
                     "4, 2, '12', '361', '12.361.0012.2012', 'N', '331', 'FM', '002', '01'",
                     "5, 2, '12', '361', '12.361.0012.2040', 'N', '331', 'FO', '002', '01'",
                     "6, 2, '10', '301', '10.301.0005.2010', 'N', '331', 'SD', '003', '01'",
                     "7, 2, '10', '302', '10.302.0005.2020', 'N', '331', NULL, '002', '01'"});
        db_->insert("DESFOR", "CODIF, NOME, INSMF",
                    {"1, 'ALFA LTDA', '11.111.111/0001-11'", "2, 'BETA ME', '22.222.222/0001-22'",
                     "3, 'GAMA SA', '33.333.333/0001-33'"});
        db_->insert("DESPES", "PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, PROC, VINGRUPO, VINCODIGO, VADEM",
                    {"1, 1, '2024-03-01', 'OR', 1, 1, 'P-1', '001', '01', 80",
                     "2, 2, '2024-03-02', 'OR', 2, 2, 'P-2', '001', '01', 150",
                     "3, 3, '2024-03-03', 'OR', 3, 1, 'P-3', '001', '01', 40",
                     "4, 4, '2024-03-04', 'RD', 2, 2, 'P-4', '001', '01', 25",
                     "5, 5, '2024-04-01', 'OR', 4, 3, 'P-5', '002', '01', 200",
                     "6, 6, '2024-04-02', 'OR', 5, 1, 'P-6', '002', '01', 120",
                     "7, 7, '2024-04-03', 'OR', 5, 2, 'P-7', '002', '01', 150",
                     "8, 8, '2024-05-01', 'OR', 6, 3, 'P-8', '003', '01', 90",
                     "9, 9, '2024-05-02', 'OR', 7, 1, 'P-9', '002', '01', 60"});
        db_->insert("ORDPAG", "ORDPG, DATA, DTPAG, COMP", {"1, '2024-06-10', '2024-06-10', 'S'", "2, '2024-06-11', '2024-06-11', 'S'"});
        db_->insert("ORDPAGEMP", "PKOPE, ORDPG, PKEMP, VALOR", {"1, 1, 2, 100", "2, 2, 6, 120"});
        db_->writeHome();
        configuraOrdenador(db_->home(), false);
        db_->detach();
        const QString failure = installProceduresOn(db_->home());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void page_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");   // process, account and value of the detail lines
        QTest::addColumn<QString>("total");
        QTest::newRow("VI ensino") << "IN14-ENSINO/06" << QStringList{} << "restos_inscritos_ensino06"
                                   << QStringList{"P-1 E1 50,00", "P-1  30,00", "P-2 E1 50,00"} << "130,00";
        QTest::newRow("VI grupo 002") << "IN14-ENSINO/06" << QStringList{"--group", "002"} << "restos_inscritos_ensino06_grupo002"
                                      << QStringList{} << "0,00";
        QTest::newRow("XI FUNDEB") << "IN14-ENSINO/11" << QStringList{} << "restos_inscritos_ensino11"
                                   << QStringList{"P-7 F1 100,00", "P-7  50,00", "P-5 F1 200,00"} << "350,00";
        QTest::newRow("XVI saúde") << "IN14-SAUDE/16" << QStringList{} << "restos_inscritos_saude16"
                                   << QStringList{"P-8 S1 50,00", "P-8  40,00"} << "90,00";
    }

    // The whole page against its reviewed listing, then the figures worked out above.
    void page()
    {
        QFETCH(QString, report);
        QFETCH(QStringList, options);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        QFETCH(QString, total);
        const QString dump = cliDump(db_->home(), QStringList{"render", report, "--month", "12", "--yes", "--today", "2025-01-10"} + options);
        VERIFY_DUMP(expected, dump);
        QCOMPARE(dumpLines(dump, "detalhe", {"OUT_PROCESSO", "OUT_CONTA", "OUT_VLINSCRITO"}), lines);
        QCOMPARE(dumpTexts(dump, "resumo/totalOUT_VLINSCRITO"), QStringList{total});
        const QStringList texts = dumpAllTexts(dump);
        for (const char* never : {"P-3", "P-4", "P-6", "P-9"}) QVERIFY2(!texts.contains(never), never);
    }
};

QTEST_MAIN(TestRestosInscribedFamily)
#include "tst_family_restos_inscribed.moc"
