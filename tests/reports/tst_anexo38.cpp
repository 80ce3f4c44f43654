// Anexo 38 (agreement funds not transferred) rendered by velmar-cli on hand-made agreements:
// the whole page against its reviewed listing (expected/), the other selections read back
// from the PDF. The procedures are installed on the fixture first.
//
// Agreements received (binding, value, collected under 176x/247x) and what the page shows:
//   001/20  1000  collected 400  four classifications, three shown            not transferred 600
//   001/21   500  collected   0  no dotation: "001-21 - Não Existe ..."                       500
//   002/30   800  collected 800  fully received: absent
//   002/31   300  collected 350  in excess (entity 2 200, entity 1 150)                     -50
//   001/22   granted (kind 1): never listed
//   003/40     0  collected -10 (a returned amount), value 0 printed as 0,00                 10
// Totals: agreed 1800, not transferred 1060.

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexFixture.h"
#include "AnnexPdfSupport.h"
#include "ReportDump.h"

using namespace velmar::test;

namespace {

// Classification, object, responsible party, agreed value, value not transferred (mm).
const QList<double> kColumns{0, 62, 150, 212, 239.35, 266.7};

}  // namespace

// Each slot shares one fixture database, which initTestCase builds once, and one output directory
// for the PDFs that the data-driven slot renders.
class TestAnexo38 : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    // Holds the rendered PDFs for the whole run. Each file is named after its data row, so rows
    // never overwrite each other's output.
    QTemporaryDir out_;

    // Prepends the fixed "render LC101/38 --yes" arguments to the row's options and writes to
    // out_/<nome>.pdf. The caller treats an empty returned path as a failed render.
    QString render(const QString& nome, const QStringList& opcoes)
    {
        return renderPdf(db_->home(), QStringList{"render", "LC101/38", "--yes"} + opcoes, out_.filePath(nome + ".pdf"));
    }

private slots:
    // Seeds the tables, writes the home and detaches from it, and only then installs the
    // procedures on that home. A non-empty failure string stops the whole test case, since no page
    // can render without the procedures.
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>();
        insertTestMunicipality(*db_);
        // CODIF 10 and 11 are the grantors referenced by CADCONV.CODIF; their names fill the
        // responsible-party column.
        db_->insert("DESFOR", "CODIF, NOME", {"10, 'MINISTÉRIO DA SAÚDE'", "11, 'GOVERNO DO ESTADO'"});
        // TIPO '1' (row 5, 001/22) is the granted kind that never appears. VALOR 0 on 003/40
        // checks that a zero agreed value still prints as 0,00.
        db_->insert("CADCONV", "CODCONV, VINGRUPO, VINCODIGO, ESPECIF, CODIF, VALOR, TIPO, EMPRESA",
                    {"1, '001', '20', 'Construção de praça', 11, 1000, '5', 1",
                     "2, '001', '21', 'Ônibus escolar', 10, 500, '4', 1",
                     "3, '002', '30', 'Equipamentos', 10, 800, '4', 2",
                     "4, '002', '31', 'Ambulância', 10, 300, '6', 2",
                     "5, '001', '22', 'Subvenção concedida', 11, 100, '1', 1",
                     "6, '003', '40', 'Convênio sem valor', 11, 0, '7', 1"});
        // Binding 001/20 gets four expense slots, while 001/21 gets none, which is what produces
        // its "Não Existe Nenhuma Dotação Vinculada" line. Entity 2 holds the slots of group 002.
        db_->insert("DESDIS", "FICHA, EMPRESA, CFPRO, VINGRUPO, VINCODIGO",
                    {"1, 1, '27.812.0050.2001', '001', '20'", "2, 1, '15.451.0040.1031', '001', '20'",
                     "3, 1, '15.451.0040.1032', '001', '20'", "4, 1, '15.452.0040.1033', '001', '20'",
                     "5, 2, '10.302.0021.1020', '002', '31'", "6, 2, '10.302.0021.1021', '002', '30'"});
        // 002/31 has revenue slots in both entities (4 in entity 2, 5 in entity 1), so the
        // per-entity selection can count only part of its collection.
        db_->insert("RECDIS", "FICHA, CODRE, EMPRESA, VINGRUPO, VINCODIGO",
                    {"1, '1761.01.00.00', 1, '001', '20'", "2, '2471.01.00.00', 1, '001', '20'",
                     "3, '1762.00.00.00', 2, '002', '30'", "4, '1763.00.00.00', 2, '002', '31'",
                     "5, '1763.00.00.00', 1, '002', '31'", "6, '1764.00.00.00', 1, '003', '40'"});
        // Collections per revenue slot. For 001/20, 300 + 100 = 400 collected, so 1000 - 400 = 600
        // is not transferred. Slot 6 collects -10, so 003/40 shows 0 - (-10) = 10.
        db_->insert("RECEIT", "PKREC, FICHA, DTLAN, VAREC",
                    {"1, 1, '2024-03-01', 300", "2, 2, '2024-05-01', 100", "3, 3, '2024-04-01', 800",
                     "4, 4, '2024-06-01', 200", "5, 5, '2024-07-01', 150", "6, 6, '2024-08-01', -10"});
        db_->writeHome();
        db_->detach();
        const QString failure = installProceduresOn(db_->home());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // Renders the whole exercise (month 12) with no selection and compares the dump with the
    // reviewed anexo38_todos listing.
    void agreementsPage()
    {
        const QString dump = cliDump(db_->home(), {"render", "LC101/38", "--month", "12"});
        VERIFY_DUMP("anexo38_todos", dump);
    }

    // Each row gives the extra CLI options, the expected amount lines in print order (cells joined
    // by " | "), and a unit name the page must contain, or "" when none is checked.
    void agreements_data()
    {
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("nome");
        const QString onibus = "001-21 - Não Existe Nenhuma Dotação Vinculada | Ônibus escolar | MINISTÉRIO DA SAÚDE | 500,00 | 500,00";
        // Only bindings of group 001 are kept. Agreed 1000 + 500 = 1.500,00 and not transferred
        // 600 + 500 = 1.100,00; 001/22 stays out because it was granted.
        QTest::newRow("group 001") << QStringList{"--group", "001"}
            << QStringList{"15.451.0040.1031, 15.451.0040.1032, | Construção de praça | GOVERNO DO ESTADO | 1.000,00 | 600,00",
                           onibus, "TOTAL GERAL |  |  | 1.500,00 | 1.100,00"}
            << "";
        // Entity 2 counts only its own revenue: 300 - 200 = 100.
        QTest::newRow("entity 2") << QStringList{"--entity", "2"}
            << QStringList{"10.302.0021.1020 | Ambulância | MINISTÉRIO DA SAÚDE | 300,00 | 100,00",
                           "TOTAL GERAL |  |  | 300,00 | 100,00"}
            << "FUNDO DE SAÚDE";
        // 002/30 collected its full 800, so 800 - 800 = 0 and no agreement line is printed. Only
        // the TOTAL GERAL line with zeros remains.
        QTest::newRow("nothing to transfer") << QStringList{"--group", "002", "--code", "30"}
            << QStringList{"TOTAL GERAL |  |  | 0,00 | 0,00"} << "";
    }

    void agreements()
    {
        QFETCH(QStringList, opcoes);
        QFETCH(QStringList, linhas);
        QFETCH(QString, nome);
        const QString pdf = render(QTest::currentDataTag(), QStringList{"--month", "3"} + opcoes);
        QVERIFY(!pdf.isEmpty());
        const QList<QStringList> impresso = pdfColumns(pdf, kColumns);
        // Keeps only printed lines whose fifth column (value not transferred) is an amount such as
        // 1.100,00 or -50,00, which drops titles and headers. The lines are then compared as one
        // joined block, so their order matters.
        QCOMPARE(linesWhere(impresso, 4, "^-?[\\d.]+,\\d\\d$").join("\n"), linhas.join("\n"));

        const QString text = pdfText(pdf);
        for (const char* s : {"ANEXO 38", "CONVÊNIOS NÃO REPASSADOS", "Março/2024", "VILA TESTE, 31 de março de 2024"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
        if (!nome.isEmpty()) QVERIFY2(text.contains(nome), qPrintable(nome));
        // Exactly two signature rules must be printed.
        QCOMPARE(text.count("__________________________________"), 2);
        const QString info = runProgram("pdfinfo", {pdf});
        // The page must come out in landscape letter size, as pdfinfo reports it.
        QVERIFY2(info.contains("792 x 612 pts (letter)"), qPrintable(info));
    }
};

QTEST_MAIN(TestAnexo38)
#include "tst_anexo38.moc"
