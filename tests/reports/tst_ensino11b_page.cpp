// Anexo XI B (application of the FUNDEB money over the exercise, by subfunction,
// project-activity and element) laid out on a hand-made exercise 2024 and compared with its
// reviewed listing (expected/); the figures below are worked out by hand from these rows.
//
// Allocations (subfunction, project-activity, element, budgetary or not, type, appropriation
// and changes):
//   1 361 2012 3.1.90.11 budgetary FM 1.000 +200     2 361 2040 3.3.90.39 budgetary FO 500 -50
//   3 365 2030 3.3.90.30 budgetary FO 300            4 361 2012 3.1.90.11 extra FM 999 (out)
//   5 362 2040 3.3.90.39 budgetary FO 400, subfunction without a name row (out)
//   6 361 2099 3.1.90.11 budgetary FM 100, project-activity without a name row (out)
//   7 361 2011 3.3.90.30 budgetary EF 700 (out: not the fund)
// Commitments (allocation, value; liquidated; paid): 1 a1 800; 800; 700. 2 a1 'RD' 100.
//   3 a1 50, belongs to the RD 2. 4 a2 300; 200; 150. 5 a5 400. 6 a4 999.
//
// 361 ENSINO FUNDAMENTAL: 2012 authorised 1.200, committed 800 (2 and 3 not), liquidated 800,
//   paid 700; 2040 authorised 450, committed 300, liquidated 200, paid 150;
//   totals 1.650, 1.100, 1.000, 850.
// 365 EDUCAÇÃO INFANTIL: 2030 authorised 300, nothing executed; totals 300, 0, 0, 0.
// Grand totals: 1.950, 1.100, 1.000, 850.

#include <QtTest>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "DumpItems.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"

using namespace velmar::test;

class TestEnsino11BPage : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>(2024);
        insertTestMunicipality(*db_);
        db_->insert("TABSUBFUNCAO", "SUBFUNCAO, NOME", {"'361', 'ENSINO FUNDAMENTAL'", "'365', 'EDUCAÇÃO INFANTIL'"});
        db_->insert("TABPROJATIV", "PROJATIV, NOME",
                    {"'2012', 'Remuneração do Magistério'", "'2040', 'Transporte Escolar'", "'2030', 'Creche Municipal'",
                     "'2011', 'Manutenção do Ensino Fundamental'"});
        db_->insert("DESDIS", "FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROJATIV, CATEC, EXTRA, BALCO, TIPO, DOTAC, ALTDO",
                    {"1, 2, '12', '361', '2012', '3.1.90.11', 'N', '331', 'FM', 1000, 200",
                     "2, 2, '12', '361', '2040', '3.3.90.39', 'N', '331', 'FO', 500, -50",
                     "3, 2, '12', '365', '2030', '3.3.90.30', 'N', '331', 'FO', 300, 0",
                     "4, 2, '12', '361', '2012', '3.1.90.11', 'S', '521', 'FM', 999, 0",
                     "5, 2, '12', '362', '2040', '3.3.90.39', 'N', '331', 'FO', 400, 0",
                     "6, 2, '12', '361', '2099', '3.1.90.11', 'N', '331', 'FM', 100, 0",
                     "7, 1, '12', '361', '2011', '3.3.90.30', 'N', '331', 'EF', 700, 0"});
        db_->insert("DESFOR", "CODIF, NOME", {"1, 'ALFA LTDA'"});
        db_->insert("DESPES", "PKEMP, PKEMPA, NEMPG, DATAE, TPEM, FICHA, CODIF, VADEM",
                    {"1, NULL, 1, '2024-03-05', 'OR', 1, 1, 800", "2, NULL, 2, '2024-03-06', 'RD', 1, 1, 100",
                     "3, 2, 3, '2024-03-07', 'OR', 1, 1, 50", "4, NULL, 4, '2024-04-01', 'OR', 2, 1, 300",
                     "5, NULL, 5, '2024-04-02', 'OR', 5, 1, 400", "6, NULL, 6, '2024-04-03', 'OR', 4, 1, 999"});
        db_->insert("LIQUIDACAO", "PKLIQ, PKEMP, DATAE, VALOR", {"1, 1, '2024-03-10', 800", "2, 4, '2024-04-10', 200"});
        db_->insert("ORDPAG", "ORDPG, DATA, DTPAG, COMP, VALOR",
                    {"1, '2024-03-20', '2024-03-20', 'S', 700", "2, '2024-04-20', '2024-04-20', 'S', 150"});
        db_->insert("ORDPAGEMP", "PKOPE, ORDPG, PKEMP, VALOR", {"1, 1, 1, 700", "2, 2, 4, 150"});
        db_->writeHome();
        configuraOrdenador(db_->home(), false);
        db_->detach();
    }

    // The whole page against its reviewed listing, then the figures worked out above.
    void page()
    {
        const QString dump = cliDump(db_->home(), {"render", "IN14-ENSINO/11B", "--month", "12", "--yes", "--today", "2025-01-10"});
        VERIFY_DUMP("ensino11b_2024", dump);
        QCOMPARE(dumpLines(dump, "detalhe", {"PROJATIV", "CATEC", "AUTORIZADO", "EMPENHADO", "LIQUIDADO", "PAGO"}, " | "),
                 (QStringList{"2012 - Remuneração do Magistério | 3.1.90.11 | 1.200,00 | 800,00 | 800,00 | 700,00",
                              "2040 - Transporte Escolar | 3.3.90.39 | 450,00 | 300,00 | 200,00 | 150,00",
                              "2030 - Creche Municipal | 3.3.90.30 | 300,00 | 0,00 | 0,00 | 0,00"}));
        QCOMPARE(dumpItemLines(dump, {"grupoAUTORIZADO", "grupoEMPENHADO", "grupoLIQUIDADO", "grupoPAGO"}, " | "),
                 (QStringList{"1.650,00 | 1.100,00 | 1.000,00 | 850,00", "300,00 | 0,00 | 0,00 | 0,00"}));
        QCOMPARE(dumpLines(dump, "resumo", {"totalAUTORIZADO", "totalEMPENHADO", "totalLIQUIDADO", "totalPAGO"}, " | "),
                 QStringList{"1.950,00 | 1.100,00 | 1.000,00 | 850,00"});
        const QStringList texts = dumpAllTexts(dump);
        for (const char* never : {"999,00", "400,00", "100,00"}) QVERIFY2(!texts.contains(never), never);
    }
};

QTEST_MAIN(TestEnsino11BPage)
#include "tst_ensino11b_page.moc"
