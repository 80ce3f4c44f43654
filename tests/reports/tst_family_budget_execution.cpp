// The management tables of budget execution (appropriation fixed, changed and updated,
// committed, liquidated and paid in the year up to the month, with their percentages, grouped
// with a total per group and "Total Geral"): by body, by function and by programme, laid out
// on one hand-made exercise 2024 up to March, with the program's procedures installed, and
// compared with their reviewed listings (expected/); the figures below are worked out by hand.
//
// Budgetary allocations (branch, body, function, programme, project-activity, fixed):
//   1 02 005 12 0010 2011 1.000     2 02 005 12 0010 2030 500     3 02 006 10 0020 2040 800
//   5 01 005 01 0030 2050 200 (body 005 under another branch); 4 is extra-budgetary (999).
// Changes: a1 +200 on 01.03, a3 -100 on 10.02, a1 +50 on 05.04 (after March).
// Commitments: a1 600 on 05.03; a2 250 on 10.02; a3 400 on 10.03; a4 999; a5 100 on 10.01.
// Liquidated: a1 300; a2 250; a3 400.  Paid: a1 150; a2 200; a3 400; a4 999.
//
// Lines (fixed, changes, updated, committed, liquidated, paid; committed / updated,
// liquidated / committed, paid / liquidated):
//   a1: 1.000, 200, 1.200, 600, 300, 150; 50,00 %, 50,00 %, 50,00 %
//   a2: 500, 0, 500, 250, 250, 200; 50,00 %, 100,00 %, 80,00 %
//   a3: 800, -100, 700, 400, 400, 400; 57,14 %, 100,00 %, 100,00 %
//   a5: 200, 0, 200, 100, 0, 0; 50,00 %, 0,00 %, 0,00 %
//   by body, programme 0010 of 02/005 (a1 + a2): 1.500, 200, 1.700, 850, 550, 350;
//     50,00 %, 64,71 %, 63,64 %.
// Total Geral: 2.500, 100, 2.600, 1.350, 950, 750. Amounts of zero print blank, percentages
// of zero "0,00%".

#include <QtTest>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "DumpItems.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"

using namespace velmar::test;

namespace {

const QStringList kLine{"chaveCodigo", "chaveNome", "VLFIXADO", "VLALTERADO", "VLATUALIZADO", "VLEMPENHADO",
                        "VLLIQUIDADO", "VLPAGO", "PCEMPENHADO", "PCLIQUIDADO", "PCPAGO"};
const QStringList kGroupTotal{"rotuloTotalGrupo", "rodapeNome", "grupoVLFIXADO", "grupoVLALTERADO", "grupoVLATUALIZADO",
                              "grupoVLEMPENHADO", "grupoVLLIQUIDADO", "grupoVLPAGO"};
const QStringList kTotal{"totalVLFIXADO", "totalVLALTERADO", "totalVLATUALIZADO", "totalVLEMPENHADO", "totalVLLIQUIDADO",
                         "totalVLPAGO"};

}  // namespace

class TestBudgetExecutionFamily : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>(2024);
        insertTestMunicipality(*db_);
        db_->insert("TABORGAO", "PODER, ORGAO, NOME",
                    {"'02', '005', 'SECRETARIA DE EDUCAÇÃO'", "'02', '006', 'SECRETARIA DE SAÚDE'", "'01', '005', 'CÂMARA MUNICIPAL'"});
        db_->insert("TABFUNCAO", "FUNCAO, NOME", {"'01', 'LEGISLATIVA'", "'10', 'SAÚDE'", "'12', 'EDUCAÇÃO'"});
        db_->insert("TABPROGRAMA", "PROGRAMA, NOME", {"'0010', 'ENSINO DE QUALIDADE'", "'0020', 'SAÚDE PARA TODOS'", "'0030', 'AÇÃO LEGISLATIVA'"});
        db_->insert("TABPROJATIV", "PROJATIV, NOME",
                    {"'2011', 'Manutenção do Ensino Fundamental'", "'2030', 'Creche Municipal'", "'2040', 'Atenção Básica'",
                     "'2050', 'Manutenção da Câmara'"});
        db_->insert("DESDIS", "FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, EXTRA, BALCO, DOTAC",
                    {"1, 1, '02', '005', '001', '12', '361', '0010', '2011', '3.3.90.30', 'N', '331', 1000",
                     "2, 1, '02', '005', '001', '12', '365', '0010', '2030', '3.3.90.39', 'N', '331', 500",
                     "3, 2, '02', '006', '001', '10', '301', '0020', '2040', '3.3.90.30', 'N', '331', 800",
                     "4, 2, '02', '006', '001', '10', '301', '0020', '2040', NULL, 'S', '521', 999",
                     "5, 1, '01', '005', '001', '01', '031', '0030', '2050', '3.3.90.39', 'N', '331', 200"});
        db_->insert("DESALD", "PKALD, FICHA, DTLAN, VALOR",
                    {"1, 1, '2024-03-01', 200", "2, 3, '2024-02-10', -100", "3, 1, '2024-04-05', 50"});
        db_->insert("DESFOR", "CODIF, NOME", {"1, 'ALFA LTDA'"});
        db_->insert("DESPES", "PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, VADEM",
                    {"1, 1, '2024-03-05', 'OR', 1, 1, 600", "2, 2, '2024-02-10', 'OR', 2, 1, 250",
                     "3, 3, '2024-03-10', 'OR', 3, 1, 400", "4, 4, '2024-03-10', 'OR', 4, 1, 999",
                     "5, 5, '2024-01-10', 'OR', 5, 1, 100"});
        db_->insert("LIQUIDACAO", "PKLIQ, PKEMP, DATAE, VALOR",
                    {"1, 1, '2024-03-06', 300", "2, 2, '2024-02-11', 250", "3, 3, '2024-03-11', 400", "4, 4, '2024-03-11', 999"});
        db_->insert("RATEIO_PAGAMENTO", "PKRATEIO, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, DTLAN, VALOR",
                    {"1, 1, 1, 1, 0, 'C1', '2024-03-08', 150", "2, 2, 2, 2, 0, 'C1', '2024-02-12', 200",
                     "3, 3, 3, 3, 0, 'C1', '2024-03-12', 400", "4, 4, 4, 4, 0, 'C1', '2024-03-12', 999"});
        db_->writeHome();
        configuraOrdenador(db_->home(), false);
        db_->detach();
        const QString failure = installProceduresOn(db_->home());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void page_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");    // the detail lines, cells joined by " | "
        QTest::addColumn<QStringList>("groups");   // the group totals
        const QString a1 = "1.000,00 | 200,00 | 1.200,00 | 600,00 | 300,00 | 150,00 | 50,00% | 50,00% | 50,00%";
        const QString a2 = "500,00 |  | 500,00 | 250,00 | 250,00 | 200,00 | 50,00% | 100,00% | 80,00%";
        const QString a3 = "800,00 | -100,00 | 700,00 | 400,00 | 400,00 | 400,00 | 57,14% | 100,00% | 100,00%";
        const QString a5 = "200,00 |  | 200,00 | 100,00 |  |  | 50,00% | 0,00% | 0,00%";
        const QString g12 = "1.500,00 | 200,00 | 1.700,00 | 850,00 | 550,00 | 350,00";
        const QString g10 = "800,00 | -100,00 | 700,00 | 400,00 | 400,00 | 400,00";
        const QString g01 = "200,00 |  | 200,00 | 100,00 |  | ";
        QTest::newRow("por órgão") << "GERENCIAIS/2" << "execucao_orcamentaria_orgao_marco"
                                   << QStringList{"0030 | AÇÃO LEGISLATIVA | " + a5,
                                                  "0010 | ENSINO DE QUALIDADE | 1.500,00 | 200,00 | 1.700,00 | 850,00 | 550,00 | 350,00 | 50,00% | 64,71% | 63,64%",
                                                  "0020 | SAÚDE PARA TODOS | " + a3}
                                   << QStringList{"Total do Orgão | CÂMARA MUNICIPAL | " + g01,
                                                  "Total do Orgão | SECRETARIA DE EDUCAÇÃO | " + g12,
                                                  "Total do Orgão | SECRETARIA DE SAÚDE | " + g10};
        QTest::newRow("por função") << "GERENCIAIS/3" << "execucao_orcamentaria_funcao_marco"
                                    << QStringList{"2050 | Manutenção da Câmara | " + a5, "2040 | Atenção Básica | " + a3,
                                                   "2011 | Manutenção do Ensino Fundamental | " + a1, "2030 | Creche Municipal | " + a2}
                                    << QStringList{"Total da Função | LEGISLATIVA | " + g01, "Total da Função | SAÚDE | " + g10,
                                                   "Total da Função | EDUCAÇÃO | " + g12};
        QTest::newRow("por programa") << "GERENCIAIS/4" << "execucao_orcamentaria_programa_marco"
                                      << QStringList{"2011 | Manutenção do Ensino Fundamental | " + a1, "2030 | Creche Municipal | " + a2,
                                                     "2040 | Atenção Básica | " + a3, "2050 | Manutenção da Câmara | " + a5}
                                      << QStringList{"Total do Programa | ENSINO DE QUALIDADE | " + g12,
                                                     "Total do Programa | SAÚDE PARA TODOS | " + g10,
                                                     "Total do Programa | AÇÃO LEGISLATIVA | " + g01};
    }

    // The whole page against its reviewed listing, then the figures worked out above.
    void page()
    {
        QFETCH(QString, report);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, groups);
        const QString dump = cliDump(db_->home(), {"render", report, "--month", "3", "--today", "2024-04-02"});
        VERIFY_DUMP(expected, dump);
        QCOMPARE(dumpLines(dump, "detalhe", kLine, " | "), lines);
        QCOMPARE(dumpItemLines(dump, kGroupTotal, " | "), groups);
        QCOMPARE(dumpLines(dump, "resumo", kTotal, " | "),
                 QStringList{"2.500,00 | 100,00 | 2.600,00 | 1.350,00 | 950,00 | 750,00"});
        QVERIFY(!dumpAllTexts(dump).contains("999,00"));
    }
};

QTEST_MAIN(TestBudgetExecutionFamily)
#include "tst_family_budget_execution.moc"
