// Anexo 21 (councillors' subsidies) printed by velmar-cli from a hand-made "VEREADOR_RO.XML",
// read back from the PDF; and the expense authoriser the councillors' screen gets.
//
// The file, in its order (reference date, name, monthly, extraordinary, total):
//   31/03/2024 BETO     1500.00   0.00   1500.00  -> 1.500,00 | 0,00 | 1.500,00
//   30/04/2024 ANA        10.00   0.00     10.00  -> April: left out of March
//   31/03/2023 CARLA      -3.10   1.00     -2.10  -> March of the year before: printed
//   (no date)  DIEGO       5.00   0.00      5.00  -> never in a month
//   31/03/2024 ABEL       "1500" ""       "1500"  -> posted, never confirmed: read as Confirm
//                                                    reads it, 1.500,00 | 0,00 | 1.500,00

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexPdfSupport.h"
#include "ReportDump.h"
#include "../common/ScriptedMessages.h"
#include "common/KlavFixture.h"
#include "data/Councillors.h"
#include "data/DataModule.h"
#include "data/WorkingContext.h"
#include "engine/Document.h"
#include "reports/Launcher.h"
#include "reports/ReportRegistry.h"
#include "reports/lc101/TFrmAnexo21.h"

using namespace velmar;
using namespace velmar::test;

namespace {

// Reference, name, monthly, extraordinary, total (mm from the left margin).
const QList<double> kColumns{0, 24, 112, 142, 172, 203.2};
// Matches a cell that is exactly a dd/mm/yyyy date. Applied to the first column, it keeps only the
// councillor rows, so headings and the signature block drop out of the comparison.
const QString kLinha = "^(\\d\\d/\\d\\d/\\d{4})$";

}  // namespace

// The councillors' file is written once in initTestCase. The PDF slots go through the command-line
// program, while the remaining slots drive the form and the launcher in-process against the same
// home.
class TestAnexo21 : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    // One PDF per data row, named after its tag. The directory and its files go away with the test
    // object.
    QTemporaryDir out_;

    // Returns the PDF path, or an empty string when velmar-cli exits non-zero. The fixed --today
    // pins the weekday line that rowsOfTheMonth expects ("terça-feira, 2 de abril de 2024").
    QString render(const QString& nome, const QStringList& opcoes)
    {
        const QString pdf = out_.filePath(nome + ".pdf");
        int status = -1;
        QString err;
        const QString out = velmarCli(db_->home(),
                                      QStringList{"render", "LC101/21", "--today", "2024-04-02", "--pdf", pdf} + opcoes,
                                      &status, &err);
        // On failure the program's output and error text are logged before returning empty, so the
        // caller's QVERIFY on the path shows why in the test log.
        if (status != 0) {
            qWarning() << out << err;
            return {};
        }
        return pdf;
    }

private slots:
    // The database must be written and detached before velmar-cli touches the home. The file is
    // saved next to the database, and "install" then has to succeed, or QtTest skips every slot.
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>();
        db_->insert("CADCLI", "CODCLI, MEXER, CLNT1, CID, PREN, PRE, CONN, CON",
                    {"1, '2024', 'CAMARA MUNICIPAL DE TESTE', 'Vila Teste', 'Ana Presidente', 'Presidente', "
                     "'Bruno Contador', 'Contador'"});
        // The authorisers belong to entities 2 and 3. authoriserOfTheCurrentGroup sets the
        // binding-group box to "2" and "3" and expects DORA and TEO respectively.
        db_->insert("TABEMPRESA", "EMPRESA, NOME, NOME_ORDENA, CARGO_ORDENA, CPF_ORDENA",
                    {"2, 'FUNDO DOIS', 'DORA ORDENADORA', 'Secretária', '1'",
                     "3, 'FUNDO TRÊS', 'TEO ORDENADOR', 'Diretor', '2'"});
        db_->writeHome();

        MemTable t;
        defineCouncillorFields(t);
        namespace c = councillor;
        const QList<QStringList> rows{{"31/03/2024", "BETO", "1500.00", "0.00", "1500.00"},
                                      {"30/04/2024", "ANA", "10.00", "0.00", "10.00"},
                                      {"31/03/2023", "CARLA", "-3.10", "1.00", "-2.10"},
                                      {"", "DIEGO", "5.00", "0.00", "5.00"},
                                      {"31/03/2024", "ABEL", "1500", "", "1500"}};
        // An empty reference becomes a null FieldValue rather than an invalid date, which is what
        // keeps DIEGO out of every month. The amounts stay text, so ABEL's "1500" and empty
        // extraordinary test how the report reads unconfirmed entries: "1500" prints as 1.500,00
        // and "" prints as 0,00.
        for (const QStringList& r : rows)
            t.appendRecord({{c::Referencia, r[0].isEmpty() ? FieldValue() : FieldValue(QDate::fromString(r[0], "dd/MM/yyyy"))},
                            {c::Nome, r[1]}, {c::Mensal, r[2]}, {c::Extraordinario, r[3]}, {c::Total, r[4]}});
        // sortedRowsOfMarch later reloads this file through PrivateTableFile::ofExercise, so both
        // must resolve to the same place.
        t.saveToFile(QFileInfo(db_->databasePath()).absolutePath() + "/" + privatefile::Councillors);
        db_->detach();
        int status = -1;
        QString err;
        const QString out = velmarCli(db_->home(), {"install"}, &status, &err);
        QVERIFY2(status == 0, qPrintable(out + err));
    }

    // A month selects rows by month regardless of year, in file order: March gives BETO (2024),
    // CARLA (2023) and ABEL (2024). July has no rows, yet its header must still read Julho/2024.
    // Figures use the Brazilian format, so 1500.00 becomes 1.500,00 and -3.10 becomes -3,10.
    void rowsOfTheMonth_data()
    {
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("mesRef");
        const QString beto = "31/03/2024 | BETO | 1.500,00 | 0,00 | 1.500,00";
        const QString ana = "30/04/2024 | ANA | 10,00 | 0,00 | 10,00";
        const QString carla = "31/03/2023 | CARLA | -3,10 | 1,00 | -2,10";
        const QString abel = "31/03/2024 | ABEL | 1.500,00 | 0,00 | 1.500,00";
        QTest::newRow("march of both years") << QStringList{"--month", "3"} << QStringList{beto, carla, abel}
                                             << "Março/2024";
        QTest::newRow("april") << QStringList{"--month", "4"} << QStringList{ana} << "Abril/2024";
        QTest::newRow("month without rows") << QStringList{"--month", "7"} << QStringList{} << "Julho/2024";
    }

    // Cells are cut at kColumns millimetres and joined with " | ", so a moved column edge shows up
    // as a text mismatch. The signature regex allows any whitespace between names and titles, so
    // it holds whether they are laid out side by side or stacked.
    void rowsOfTheMonth()
    {
        QFETCH(QStringList, opcoes);
        QFETCH(QStringList, linhas);
        QFETCH(QString, mesRef);
        const QString pdf = render(QTest::currentDataTag(), opcoes);
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(linesWhere(pdfColumns(pdf, kColumns), 0, kLinha).join("\n"), linhas.join("\n"));
        const QString text = pdfText(pdf);
        for (const QString& s : {QString("ANEXO TC-21"), QString("QUADRO DEMONSTRATIVO DOS SUBSÍDIOS DOS VEREADORES"),
                                 QString("REFERÊNCIA"), QString("EXTRAORDINÁRIO"), mesRef,
                                 QString("CAMARA MUNICIPAL DE TESTE"), QString("Vila Teste"),
                                 QString("terça-feira, 2 de abril de 2024")})
            QVERIFY2(text.contains(s), qPrintable(s));
        QVERIFY(QRegularExpression("Ana Presidente\\s+Bruno Contador\\s+Presidente\\s+Contador").match(text).hasMatch());
    }

    // With no month the launcher hands Tag 0: every row, the undated one included, under the
    // exercise line.
    void everyRowWithoutAMonth()
    {
        // The councillors hook stands in for the screen. It creates the form by its registered
        // name, copies the launcher's Tag, and prints to a sink that reads the document dump
        // instead of producing a PDF.
        reports::LauncherHooks hooks;
        QStringList printed;
        QString mesRef;
        WorkingContext ctx;
        ctx.VarAno = 2024;
        ctx.mexer = "2024";
        ScriptedMessages messages;
        Tdm dm(ProgramLocations{db_->home(), {}});
        dm.openConnection();
        hooks.councillors = [&](const reports::CouncillorsInput& input) {
            QCOMPARE(input.Tag, 0);
            std::unique_ptr<reports::ReportForm> form = reports::ReportRegistry::instance().create("TFrmAnexo21");
            QVERIFY(form);
            form->Tag = input.Tag;
            // Each dumped line for the detail name field or the header month field holds its value
            // between the first pair of double quotes, and section('"', 1, 1) extracts it.
            reports::ReportEnvironment env{dm, ctx, messages, [&](const engine::Document& d, const engine::Layout&) {
                                               const QString listing = d.dump();
                                               for (const QString& line : listing.split('\n')) {
                                                   if (line.contains("detalhe/NomeVereador"))
                                                       printed << line.section('"', 1, 1);
                                                   if (line.contains("cabecalho/MesRef")) mesRef = line.section('"', 1, 1);
                                               }
                                           }};
            form->SpeedButton1Click(env);
        };
        reports::Launcher launcher(dm, ctx, messages, hooks);
        // click calls the hook synchronously. A failed QCOMPARE or QVERIFY inside the hook only
        // returns from the lambda, so the result is recorded and the slot carries on to the checks
        // below.
        launcher.click(*reports::Catalogue::standard().byId("LC101/21"));
        // File order is kept, and DIEGO's null date is printed too, because Tag 0 applies no
        // month.
        QCOMPARE(printed, (QStringList{"BETO", "ANA", "CARLA", "DIEGO", "ABEL"}));
        QCOMPARE(mesRef, QString("EXERCICIO DE 2024"));
    }

    // The screen's rows, sorted by a column title: March in that order.
    void sortedRowsOfMarch()
    {
        Tdm dm(ProgramLocations{db_->home(), {}});
        dm.openConnection();
        WorkingContext ctx;
        ctx.VarAno = 2024;
        ctx.mexer = "2024";
        ScriptedMessages messages;
        MemTable rows;
        defineCouncillorFields(rows);
        // Loads exactly what initTestCase saved; if loading fails, the slot stops here.
        QVERIFY(PrivateTableFile::ofExercise(privatefile::Councillors, dm.locations()).loadInto(rows));
        // The order is set on the caller's table before the form receives it, and the printed
        // names must follow it: ABEL, BETO, CARLA rather than file order.
        rows.setOrder({councillor::Nome});
        reports::TFrmAnexo21 form;
        // Tag carries the month number, so 3 selects March.
        form.Tag = 3;
        form.setCdsVereador(rows);
        QStringList printed;
        reports::ReportEnvironment env{dm, ctx, messages, [&](const engine::Document& d, const engine::Layout&) {
                                           for (const QString& line : d.dump().split('\n'))
                                               if (line.contains("detalhe/NomeVereador")) printed << line.section('"', 1, 1);
                                       }};
        form.SpeedButton1Click(env);
        QCOMPARE(printed, (QStringList{"ABEL", "BETO", "CARLA"}));
        // The form filters for March while printing, but must hand the table back unfiltered with
        // all five records for the screen.
        QVERIFY(!rows.isFiltered());
        QCOMPARE(rows.recordCount(), 5);
    }

    // The screen opens with the authoriser of the unit now in the binding-group box, not the
    // one a report of another unit left.
    void authoriserOfTheCurrentGroup()
    {
        // Switches the authoriser configuration on for this slot only. The call at the end
        // switches it off again for the other slots.
        configuraOrdenador(db_->home(), true);
        Tdm dm(ProgramLocations{db_->home(), {}});
        dm.openConnection();
        WorkingContext ctx;
        ScriptedMessages messages;
        QStringList seen;
        reports::LauncherHooks hooks;
        // ConfigOrdenador reads the group from ctx.edVingrupo at the moment of each click, so
        // every click must produce the authoriser of the group then in the box.
        hooks.authoriser = [&] { reports::ConfigOrdenador(dm.Conexao(), ctx, db_->home() + "CONFIG.INI"); };
        hooks.councillors = [&](const reports::CouncillorsInput& input) {
            seen << input.VarOrdenaDespesaNome + "/" + input.VarOrdenaDespesaCargo;
        };
        reports::Launcher launcher(dm, ctx, messages, hooks);
        const reports::CatalogueBox& box = *reports::Catalogue::standard().byId("LC101/21");
        ctx.edVingrupo = "2";
        launcher.click(box);
        ctx.edVingrupo = "3";
        launcher.click(box);
        ctx.edVingrupo = "";
        launcher.click(box);
        // Group 2 gives DORA, group 3 gives TEO, and an empty box gives empty name and title,
        // hence "/". This also shows that a previous click's authoriser does not carry over.
        QCOMPARE(seen, (QStringList{"DORA ORDENADORA/Secretária", "TEO ORDENADOR/Diretor", "/"}));
        configuraOrdenador(db_->home(), false);
    }
};

QTEST_MAIN(TestAnexo21)
#include "tst_anexo21.moc"
