// The management tables (page GERENCIAIS) rendered by velmar-cli on hand-made revenue,
// allocations and payments of 2024, read back from the PDF.
//
// Application of resources (binding 001/01 of type R, account R1 of it, account FU of
// type FU):
//   January   own revenue 100, FUNDEB 200; paid: fundamental 50, FUNDEB 60 120, FUNDEB 40 40,
//             health 25 -> 50 %, 60 %, 20 %, 25 %
//   February  own revenue 300, FUNDEB 100; paid: fundamental 30, FUNDEB 60 90
//             -> 10 %, 90 %, 0 %, 0 %
//   March     no revenue; paid: fundamental 20 -> all 0 %
//   Period    own 400, FUNDEB 300: education 100 / 400 = 25 % (the months' mean would be
//             20 %), FUNDEB 60 210 / 300 = 70 % (mean 50 %), FUNDEB 40 40 / 300 = 13,33 %,
//             health 25 / 400 = 6,25 %.
// Budget execution: body 001 under branch 01 (CÂMARA MUNICIPAL, 1.000 fixed, the
// fundamental allocation, paid 100) and under branch 02 (GABINETE DO PREFEITO, 500 fixed,
// the other allocations, paid 275), one after the other.

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"

using namespace velmar::test;

namespace {

// Month, the ten amounts, the four percentages.
const QList<double> kApplicationColumns{0,     12,  31.5,  51,    70.5,  90,    109.5,  129,
                                        148.5, 168, 187.5, 207,   221.9, 236.9, 251.8,  266.7};

}  // namespace

class TestManagementTables : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    QTemporaryDir out_;

    QString render(const QString& report, const QString& name, const QStringList& options)
    {
        return renderPdf(db_->home(),
                         QStringList{"render", report, "--month", "3", "--today", "2024-04-02", "--obs", "Nota"} + options,
                         out_.filePath(name + ".pdf"));
    }

private slots:
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>();
        insertTestMunicipality(*db_);
        db_->insert("VINGRUPO", "VINGRUPO, VINGRUPONOME", {"'001', 'RECURSOS PRÓPRIOS'"});
        db_->insert("VINCODIGO", "VINGRUPO, VINCODIGO, TIPO", {"'001', '01', 'R'"});
        db_->insert("RECDIS", "FICHA, CODRE", {"1, '1112.02.00.00'", "2, '1724.01.00.00'"});
        db_->insert("RECEIT", "PKREC, FICHA, DTLAN, VAREC",
                    {"1, 1, '2024-01-10', 100", "2, 2, '2024-01-10', 200", "3, 1, '2024-02-10', 300",
                     "4, 2, '2024-02-10', 100"});
        db_->insert("DESCON", "CONTA, VINGRUPO, VINCODIGO, TIPO", {"'R1', '001', '01', NULL", "'FU', '001', '01', 'FU'"});
        db_->insert("TABORGAO", "PODER, ORGAO, NOME", {"'01', '001', 'CÂMARA MUNICIPAL'", "'02', '001', 'GABINETE DO PREFEITO'"});
        db_->insert("TABPROGRAMA", "PROGRAMA, NOME", {"'0001', 'GESTÃO'"});
        db_->insert("DESDIS", "FICHA, EMPRESA, PODER, ORGAO, PROGRAMA, FUNCAO, TIPO, EXTRA, VINGRUPO, VINCODIGO, DOTAC",
                    {"1, 1, '01', '001', '0001', '12', 'EF', 'N', '001', '01', 1000",
                     "2, 2, '02', '001', '0001', '12', 'FM', 'N', '001', '01', 500",
                     "3, 2, '02', '001', '0001', '12', 'FO', 'N', '001', '01', 0",
                     "4, 2, '02', '001', '0001', '10', 'SD', 'N', '001', '01', 0"});
        db_->insert("DESPES", "PKEMP, FICHA, TPEM, DATAE, VINGRUPO, VINCODIGO, VADEM",
                    {"1, 1, 'OR', '2024-01-05', '001', '01', 0", "2, 2, 'OR', '2024-01-05', '001', '01', 0",
                     "3, 3, 'OR', '2024-01-05', '001', '01', 0", "4, 4, 'OR', '2024-01-05', '001', '01', 0"});
        db_->insert("RATEIO_PAGAMENTO", "PKRATEIO, PKEMP, CONTA, DTLAN, VALOR",
                    {"1, 1, 'R1', '2024-01-20', 50", "2, 2, 'FU', '2024-01-20', 120", "3, 3, 'FU', '2024-01-20', 40",
                     "4, 4, 'R1', '2024-01-20', 25", "5, 1, 'R1', '2024-02-20', 30", "6, 2, 'FU', '2024-02-20', 90",
                     "7, 1, 'R1', '2024-03-20', 20"});
        db_->writeHome();
        db_->detach();
        const QString failure = installProceduresOn(db_->home());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // Months 01 to 03 with their percentages; under the totals those of the period's sums.
    void application()
    {
        const QString pdf = render("GERENCIAIS/1", "aplicacao", {});
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(linesWhere(pdfColumns(pdf, kApplicationColumns), 0, "^(\\d\\d|Total)$"),
                 (QStringList{"01 | 100,00 |  | 200,00 |  | 50,00 |  | 120,00 | 40,00 | 25,00 |  | 50,00% | 60,00% | 20,00% | 25,00%",
                              "02 | 300,00 |  | 100,00 |  | 30,00 |  | 90,00 |  |  |  | 10,00% | 90,00% | 0,00% | 0,00%",
                              "03 |  |  |  |  | 20,00 |  |  |  |  |  | 0,00% | 0,00% | 0,00% | 0,00%",
                              "Total | 400,00 |  | 300,00 |  | 100,00 |  | 210,00 | 40,00 | 25,00 |  | 25,00% | 70,00% | 13,33% | 6,25%"}));
        const QString text = pdfText(pdf);
        for (const char* s : {"GERENCIAL", "Quadro Simplificado para Análise da Aplicação de Recursos (Educação e Saúde)",
                              "Março/2024", "Vila Teste", "Nota"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
        QVERIFY2(runProgram("pdfinfo", {pdf}).contains("792 x 612 pts (letter)"), "landscape");
    }

    // Two bodies with code 001 under branches 01 and 02, one after the other: two groups.
    void bodiesOfTwoBranches()
    {
        const QString pdf = render("GERENCIAIS/2", "orgao", {});
        QVERIFY(!pdf.isEmpty());
        QStringList totals;
        for (const QString& line : pdfText(pdf).split('\n'))
            if (line.contains("Total")) totals << line.simplified();
        // Fixed, updated and paid (the commitments are of 0: committed and liquidated blank).
        QCOMPARE(totals, (QStringList{"Total do Orgão CÂMARA MUNICIPAL 1.000,00 1.000,00 100,00",
                                      "Total do Orgão GABINETE DO PREFEITO 500,00 500,00 275,00",
                                      "Total Geral 1.500,00 1.500,00 375,00"}));
    }

    // A selected entity changes nothing; a typed binding group only the unit line.
    void selections_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("nome");
        for (const char* report : {"GERENCIAIS/1", "GERENCIAIS/3"}) {
            QTest::addRow("%s, entity 2", report) << report << QStringList{"--entity", "2"} << "PREFEITURA MUNICIPAL DE TESTE";
            QTest::addRow("%s, group 001", report) << report << QStringList{"--group", "001"} << "RECURSOS PRÓPRIOS";
        }
    }

    void selections()
    {
        QFETCH(QString, report);
        QFETCH(QStringList, options);
        QFETCH(QString, nome);
        const QString plain = render(report, "plain", {});
        const QString chosen = render(report, "chosen", options);
        QVERIFY(!plain.isEmpty() && !chosen.isEmpty());
        QString expected = pdfText(plain);
        QVERIFY(expected.contains("PREFEITURA MUNICIPAL DE TESTE"));
        expected.replace("PREFEITURA MUNICIPAL DE TESTE", nome);
        // Centred, a longer or shorter name only moves the line's start.
        const auto lines = [](const QString& text) {
            QStringList out;
            for (const QString& line : text.split('\n')) out << line.simplified();
            return out;
        };
        QCOMPARE(lines(pdfText(chosen)), lines(expected));
    }
};

QTEST_MAIN(TestManagementTables)
#include "tst_management_tables.moc"
