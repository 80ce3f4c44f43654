// Anexo 08 (advances not accounted for) on hand-made advances: March's whole page against its
// reviewed listing (expected/), the other months and selections read back from the PDF of
// velmar-cli and of the report form run as the desktop launcher runs it. The procedures are
// installed on the fixture first.
//
// Advances of 2024 (type AD):
//   11 ANA SOUZA  (entity 1) 10.02  paid 200 (11.02); documents 60 (10.03) and 140 (05.04);
//                                   stored accountability total 10, stale (documents: 200)
//   12 BRUNO LIMA (entity 1) 05.03  per-diem; paid 80 (06.03); document 30 (15.03);
//                                   reimbursement measure dated 15.04 "Notificação enviada"
//   13 CARLA DIAS (entity 2) 20.03  paid 50 (21.03), no document; measure 25.03 "Tomada de contas"
// March: ANA 140, BRUNO 50 (measure after the month: blank), CARLA 50 -> 240,00.
// April: ANA's documents cover her 200 and she is gone; BRUNO 50 with his measure, CARLA 50 -> 100,00.

#include <QtTest>

#include <QTemporaryDir>

#include "AnnexPdfSupport.h"
#include "ReportDump.h"
#include "common/KlavFixture.h"
#include "core/Clock.h"
#include "data/SignatureRecords.h"
#include "data/DataModule.h"
#include "common/ScriptedMessages.h"
#include "data/WorkingContext.h"
#include "data/XmlDocumentStore.h"
#include "engine/PdfOutput.h"
#include "engine/Templates.h"
#include "reports/CarregaLayout.h"
#include "reports/ReportRegistry.h"
#include "reports/ReportResources.h"

using namespace velmar;
using namespace velmar::test;

namespace {

// Responsible, process number, date, nature, amount, measure date, measure nature.
const QList<double> kColunas{0, 72, 102, 121, 183, 208, 227, 266.7};
// Matches a cell holding an amount in the report's format, such as "140,00" or "1.234,56",
// optionally negative; applied to column 4 (the amount), it keeps the detail and total lines of a
// page and drops headings and signature text.
const QString kDinheiro = "^-?[\\d.]+,\\d\\d$";

// March line of ANA: paid 200 less the documents dated up to March (60 on 10.03) leaves 140; her
// 140 document of 05.04 comes after the month, and she has no measure, so the last two cells are
// blank.
const QString kAna = "ANA SOUZA | PA-1 | 10/02/2024 | Adiantamento/Suprimento (11/2024) | 140,00 |  | ";
// March line of BRUNO: paid 80 less his 30 document is 50; his measure is dated 15.04, after
// March, so its date and nature stay blank.
const QString kBrunoMarco = "BRUNO LIMA | PA-2 | 05/03/2024 | Diária - Pessoal Civil (12/2024) | 50,00 |  | ";
// April line of BRUNO: the same 50, now with his measure of 15.04, which falls within the month.
const QString kBrunoAbril =
    "BRUNO LIMA | PA-2 | 05/03/2024 | Diária - Pessoal Civil (12/2024) | 50,00 | 15/04/2024 | Notificação enviada";
const QString kCarla = "CARLA DIAS | PA-3 | 20/03/2024 | Adiantamento/Suprimento (13/2024) | 50,00 | 25/03/2024 | Tomada de contas";

// The total line carries its label in the nature column and the amount in the amount column, with
// both measure columns empty.
QString total(const QString& valor) { return " |  |  | TOTAL GERAL | " + valor + " |  | "; }

}  // namespace

// Runs Anexo 08 on the advances of the header, from velmar-cli and from the desktop form, and
// checks that the stored accountability total is adjusted and kept after each kind of run.
class TestAnexo08 : public QObject {
    Q_OBJECT

    std::unique_ptr<KlavFixture> db_;
    // Holds every PDF these tests render, under the file names given to render.
    QTemporaryDir out_;

    // Renders LC101/08 with the date fixed at 2024-05-02, which gives the place line "2 de maio de
    // 2024", into out_/nome.pdf; on a non-zero exit it logs the output and returns an empty
    // string, so each caller must check isEmpty before reading the PDF.
    QString render(const QString& nome, const QStringList& opcoes)
    {
        const QString pdf = out_.filePath(nome + ".pdf");
        int status = -1;
        QString err;
        const QString out = velmarCli(db_->home(), QStringList{"render", "LC101/08", "--today", "2024-05-02", "--pdf", pdf} + opcoes,
                                      &status, &err);
        if (status != 0) {
            qWarning() << out << err;
            return {};
        }
        return pdf;
    }

    // Stored accountability total of ANA's advance as text, "10.00" while stale and "200.00" once
    // adjusted.
    QString totalGravado() { return db_->rows("SELECT TOTALPRESTACAO FROM DESPESAD WHERE PKEMP = 1").value(0); }

    // Puts ANA's stored total back to the stale 10 after each adjustment test, so that the next
    // test again starts from a total the procedure must correct.
    void tornaDefasado()
    {
        db_->execute("UPDATE DESPESAD SET TOTALPRESTACAO = 10 WHERE PKEMP = 1");
        db_->detach();
    }

private slots:
    // Builds the fixture of the header, writes the signatures of entity 1 and installs the
    // procedures; every test relies on the install, so a failing install stops the run here.
    void initTestCase()
    {
        db_ = std::make_unique<KlavFixture>();
        db_->insert("CADCLI", "CODCLI, MEXER, CLNT1, CID, PREN, PRE, CONN, CON",
                    {"1, '2024', 'PREFEITURA MUNICIPAL DE TESTE', 'Vila Teste', 'Ana Prefeita', 'Prefeita Municipal', "
                     "'Bruno Contador', 'Contador'"});
        db_->insert("TABEMPRESA", "EMPRESA, NOME", {"1, 'PREFEITURA DE VILA TESTE'", "2, 'CÂMARA DE VILA TESTE'"});
        db_->insert("DESDIS", "FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA",
                    {"1, 1, '02', '002', '001', 'N'", "2, 2, '01', '001', '001', 'N'"});
        db_->insert("DESFOR", "CODIF, NOME", {"1, 'ANA SOUZA'", "2, 'BRUNO LIMA'", "3, 'CARLA DIAS'"});
        db_->insert("DESPES", "PKEMP, NEMPG, DATAE, TPEM, FICHA, CODIF, CATEC, VINGRUPO, VINCODIGO, VADEM, PROC",
                    {"1, 11, '2024-02-10', 'AD', 1, 1, '3.3.90.30', '001', '01', 200, 'PA-1'",
                     "2, 12, '2024-03-05', 'AD', 1, 2, '3.3.90.14', '001', '01', 80, 'PA-2'",
                     "3, 13, '2024-03-20', 'AD', 2, 3, '3.3.90.39', '002', '01', 50, 'PA-3'"});
        // The stored totals: 10 for ANA, stale against her 200 in documents; NULL for BRUNO; 0 for
        // CARLA.
        db_->insert("DESPESAD", "PKEMP, TOTALPRESTACAO, DTPRESTACAO, DTNATUREZA, NATUREZA",
                    {"1, 10, NULL, NULL, NULL", "2, NULL, NULL, '2024-04-15', 'Notificação enviada'",
                     "3, 0, NULL, '2024-03-25', 'Tomada de contas'"});
        // ANA's two documents add up to 60 + 140 = 200, exactly her payment, which is why she
        // drops out in April.
        db_->insert("DESPESADDOC", "PKDOC, PKEMP, DATA, TOTAL",
                    {"1, 1, '2024-03-10', 60", "2, 1, '2024-04-05', 140", "3, 2, '2024-03-15', 30"});
        db_->insert("RATEIO_PAGAMENTO", "PKRATEIO, PKEMP, DTLAN, VALOR",
                    {"1, 1, '2024-02-11', 200", "2, 2, '2024-03-06', 80", "3, 3, '2024-03-21', 50"});
        XmlDocumentStore store(db_->database());
        EntitySignatures prefeitura;
        prefeitura.empresa = 1;
        prefeitura.esquerda = {true, "Eva Esquerda", "Chefe de Gabinete", "", 0};
        prefeitura.centro = {true, "Caio Centro", "Contador da Entidade", "", 0};
        // Only entity 1 gets signatures of its own; the listing rows with --entity expect these
        // two names.
        writeSignatures(store, QString(), {prefeitura});
        db_->writeHome();
        db_->detach();
        int status = -1;
        QString err;
        const QString out = velmarCli(db_->home(), {"install"}, &status, &err);
        QVERIFY2(status == 0, qPrintable(out + err));
    }

    // The procedure brings the stale accountability total up to date as the report reads it,
    // and that change stays once the run is over, also when nothing is listed.
    void adjustmentCommittedFromTheCommandLine()
    {
        // Precondition: the total must still be stale before the run.
        QCOMPARE(totalGravado(), "10.00");
        db_->detach();
        // Group 999 matches no advance, so the page lists only a 0,00 total; the adjustment must
        // happen even so.
        const QString pdf = render("nada", {"--month", "3", "--group", "999"});
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(linesWhere(pdfColumns(pdf, kColunas), 4, kDinheiro), QStringList{total("0,00")});
        QCOMPARE(totalGravado(), "200.00");
        // The other advances keep the values they were inserted with.
        QCOMPARE(db_->rows("SELECT PKEMP, TOTALPRESTACAO FROM DESPESAD WHERE PKEMP > 1 ORDER BY 1"),
                 (QStringList{"2 | NULL", "3 | 0.00"}));
        tornaDefasado();
    }

    // The inner block destroys the data module and the form before the stored total is read again.
    void adjustmentCommittedFromTheDesktop()
    {
        {
            Tdm dm(ProgramLocations{db_->home(), QString()});
            dm.openConnection();
            WorkingContext ctx;
            ctx.mexer = "2024";
            ctx.VarAno = 2024;
            // The context holds February, but the form gets Tag 3 and the expected lines and total
            // are March's.
            ctx.setMonth(2);
            ScriptedMessages messages;
            const QString pdf = out_.filePath("desktop.pdf");
            // The output callback writes the laid-out document to the PDF, where the desktop would
            // show it.
            reports::ReportEnvironment env{dm, ctx, messages, [&](const engine::Document& d, const engine::Layout& l) {
                                               engine::writePdf(d, pdf, l.name);
                                           }};
            // Null when no form of that name is registered, hence the check before its use.
            auto form = reports::ReportRegistry::instance().create("TFrmAnexo08");
            QVERIFY(form);
            form->Tag = 3;
            form->SpeedButton1Click(env);
            QCOMPARE(linesWhere(pdfColumns(pdf, kColunas), 4, kDinheiro),
                     (QStringList{kAna, kBrunoMarco, kCarla, total("240,00")}));
        }
        QCOMPARE(totalGravado(), "200.00");
        tornaDefasado();
    }

    // March, the whole page: ANA's 140 still open, BRUNO's 50 with his measure left blank (it
    // comes after the month), CARLA's 50 with hers; total 240,00; landscape Letter.
    void marchPage()
    {
        const QString dump = cliDump(db_->home(), {"render", "LC101/08", "--today", "2024-05-02", "--month", "3"});
        VERIFY_DUMP("anexo08_marco", dump);
    }

    // Entity 1 in March gives ANA 140 + BRUNO 50 = 190, since CARLA belongs to entity 2; binding
    // 002/01 holds only CARLA's 50.
    void listing_data()
    {
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("April") << QStringList{"--month", "4"} << QStringList{kBrunoAbril, kCarla, total("100,00")};
        QTest::newRow("March entity 1") << QStringList{"--month", "3", "--entity", "1"}
                                        << QStringList{kAna, kBrunoMarco, total("190,00")};
        QTest::newRow("March binding 002-01") << QStringList{"--month", "3", "--group", "002", "--code", "01"}
                                              << QStringList{kCarla, total("50,00")};
    }

    void listing()
    {
        QFETCH(QStringList, opcoes);
        QFETCH(QStringList, linhas);
        const QString pdf = render(QTest::currentDataTag(), opcoes);
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(linesWhere(pdfColumns(pdf, kColunas), 4, kDinheiro), linhas);
        const QString text = pdfText(pdf);
        for (const char* s : {"ESTADO DE RONDÔNIA", "TRIBUNAL DE CONTAS", "ANEXO TC-08",
                              "ROL DE RESPONSÁVEIS POR DESVIOS, ALCANCES E PAGAMENTOS INDEVIDOS", "RESPONSÁVEL",
                              "PROCESSO", "NÚMERO", "DATA", "NATUREZA DA", "RESPONSABILIDADE", "VALOR (R$)",
                              "ÚLTIMAS MEDIDAS PARA RESSARCIMENTO", "NATUREZA", "Vila Teste", "2 de maio de 2024"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
        // Every data row begins with "--month", so index 1 is the month.
        QVERIFY(text.contains(opcoes.at(1) == "3" ? QString::fromUtf8("Março/2024") : QString("Abril/2024")));
        const bool entity = opcoes.contains("--entity");
        // With an entity the page is signed by that entity's stored signatories; without one, by
        // the mayor and the accountant of the client record.
        const QStringList signatures = entity
                                            ? QStringList{"PREFEITURA DE VILA TESTE", "Eva Esquerda", "Caio Centro"}
                                            : QStringList{"Ana Prefeita", "Bruno Contador"};
        for (const QString& s : signatures) QVERIFY2(text.contains(s), qPrintable(s));
        // Exactly two signature rules are drawn.
        QCOMPARE(text.count("__________________________________"), 2);
        // A page of 792 x 612 points is Letter in landscape.
        QVERIFY2(runProgram("pdfinfo", {pdf}).contains("792 x 612 pts (letter)"), "landscape");
    }

    void boundParameters()
    {
        configuraOrdenador(db_->home(), false);
        int status = -1;
        QString err;
        // The binding group holds a quote, which must come back doubled in the listing as a bound
        // value.
        const QString out = velmarCli(db_->home(), {"sql", "LC101/08", "--month", "2", "--entity", "1", "--group", "0'1"},
                                      &status, &err);
        QVERIFY2(status == 0, qPrintable(out + err));
        QVERIFY2(out.contains("SELECT * FROM SPX_RO_IN13_TC08_ENT(?, ?, ?, ?)"), qPrintable(out));
        // Parameter 4 is the last day of the chosen month, 29 February in the leap year 2024; the
        // code not given is bound as an empty string.
        for (const char* s : {"Parâmetro 1: 1", "Parâmetro 2: '0''1'", "Parâmetro 3: ''", "Parâmetro 4: '29.02.2024'",
                              "Modelo:   VELMAR Anexo 08"})
            QVERIFY2(out.contains(QString::fromUtf8(s)), s);
    }

    // The box loads the user's VELMAR_08.RTM when there is one.
    void userTemplate()
    {
        reports::ensureReportResources();
        // The user template starts from the built-in layout with only its title changed, so the
        // columns still fit kColunas.
        engine::Layout layout = engine::builtinLayout("TFrmAnexo08");
        layout.setText("titulo", "ROL DE RESPONSÁVEIS - MODELO DO USUÁRIO");
        const QString fileName = reports::templateDirectory(ProgramLocations{db_->home(), QString()}) + "VELMAR_08.RTM";
        engine::saveTemplateFile(layout, fileName);
        const QString pdf = render("modelo", {"--month", "4"});
        // The template is removed before any check, so that a failing check cannot leave it in
        // place for the other renders.
        QFile::remove(fileName);
        QVERIFY(!pdf.isEmpty());
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(QString::fromUtf8("ROL DE RESPONSÁVEIS - MODELO DO USUÁRIO")));
        // The user template changes only the title: the April lines and total stay the same.
        QCOMPARE(linesWhere(pdfColumns(pdf, kColunas), 4, kDinheiro), (QStringList{kBrunoAbril, kCarla, total("100,00")}));
    }
};

QTEST_MAIN(TestAnexo08)
#include "tst_anexo08.moc"
