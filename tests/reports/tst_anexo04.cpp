// Anexo 04 on hand-made revenue rows whose figures are worked out by hand below, checked on
// the whole page against its reviewed listing (expected/) and read back from the PDF: every
// level with a name gets its line, sorted by code; excess under
// "PARA (+)", shortfall under "PARA (-)", an exact forecast blank in both; revenue codes
// beginning with 9 dropped, deductions kept; totals over the first levels only; an entity
// selected keeps only its revenue records and signs with its own signature record. The
// command line runs the same report with the observation of RO_OBS or the one given.
//
// Revenue records (forecast = TOTOR + ALTOR), collections up to 31 March 2024:
//   1 IPTU          1112.02.00.00  entity 1  forecast 1000  March 250  Jan-Mar  550 (April and 2023 left out)
//   2 ISS           1113.05.00.00  entity 1  forecast  600  March 350  Jan-Mar 1250 (excess 650)
//   3 FPM           1721.01.02.01  entity 2  forecast 2000  March 800  Jan-Mar 1500 (level 7 has no name)
//   4 FPM deduction 9721.01.02.00  entity 2  forecast -400  March -160 Jan-Mar -300
//   5 agreement     2471.01.00.00  entity 1  forecast  300  March   0  Jan-Mar  300 (exact)

#include <QtTest>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ReportDump.h"
#include "common/KlavFixture.h"
#include "common/XlsxSheet.h"
#include "data/SignatureRecords.h"
#include "data/DataModule.h"
#include "common/ScriptedMessages.h"
#include "data/WorkingContext.h"
#include "data/XmlDocumentStore.h"
#include "engine/PdfOutput.h"
#include "engine/XlsxOutput.h"
#include "reports/ReportRegistry.h"

using namespace velmar;
using namespace velmar::reports;
using velmar::test::KlavFixture;

namespace {

QString run(const QString& program, const QStringList& args, int* status = nullptr, QString* err = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(300000)) return "(" + program + " não terminou)";
    if (status) *status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    if (err) *err = QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfText(const QString& pdf) { return run("pdftotext", {"-layout", pdf, "-"}); }

// The lines of the annex as printed: the code (or "TOTAIS") with the name and the five
// amount columns ("" where blank), in page order. Amounts are placed in their column by
// their right edge, so a blank column cannot be mistaken for its neighbour.
struct Linha {
    QString chave;
    QStringList celulas;   // name, forecast, month, up to the month, (+), (-)
};

QList<Linha> linhasDoAnexo(const QString& pdf)
{
    static const QRegularExpression wordRe(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    const QString html = run("pdftotext", {"-bbox", pdf, "-"});
    const double mm = 72.0 / 25.4, margin = 6.35;
    const double rightEdges[] = {112.0, 136.0, 160.0, 181.5, 202.9};
    struct Word { double x0, x1; QString text; };
    QList<Linha> out;
    const QStringList pages = html.split("<page ");
    for (const QString& page : pages) {
        QMap<int, QList<Word>> lines;
        for (auto m = wordRe.globalMatch(page); m.hasNext();) {
            const auto w = m.next();
            lines[qRound(w.captured(2).toDouble())].append(
                {w.captured(1).toDouble() / mm - margin, w.captured(3).toDouble() / mm - margin, w.captured(4)});
        }
        for (auto& words : lines) {
            std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.x0 < b.x0; });
            const bool detail = words.first().x0 < 21 && QRegularExpression("^\\d[\\d.]+$").match(words.first().text).hasMatch();
            const bool totals = words.first().text == "TOTAIS";
            if (!detail && !totals) continue;
            Linha l{words.first().text, {QString(), "", "", "", "", ""}};
            for (int i = 1; i < words.size(); ++i) {
                const Word& w = words[i];
                if (w.x0 < 88.5) {
                    l.celulas[0] += (l.celulas[0].isEmpty() ? "" : " ") + w.text;
                    continue;
                }
                int col = 0;
                for (int c = 1; c < 5; ++c)
                    if (std::abs(w.x1 - rightEdges[c]) < std::abs(w.x1 - rightEdges[col])) col = c;
                l.celulas[col + 1] = w.text;
            }
            out << l;
        }
    }
    return out;
}

QStringList chaves(const QList<Linha>& linhas)
{
    QStringList out;
    for (const Linha& l : linhas) out << l.chave;
    return out;
}

QStringList celulas(const QList<Linha>& linhas, const QString& chave)
{
    for (const Linha& l : linhas)
        if (l.chave == chave) return l.celulas;
    return {"(sem linha " + chave + ")"};
}

}  // namespace

class TestAnexo04 : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<KlavFixture> db_;
    QTemporaryDir out_;

    // Runs the report in this process as the launcher would, for March 2024; the PDF's path.
    QString generate(const QString& nome, const std::function<void(WorkingContext&)>& adjust = {})
    {
        const QString pdf = out_.filePath(nome + ".pdf");
        execute(adjust, [&](const engine::Document& d, const engine::Layout& l) { engine::writePdf(d, pdf, l.name); });
        return QFileInfo::exists(pdf) ? pdf : QString();
    }

    // The same run, its pages as the text listing.
    QString listagem(const std::function<void(WorkingContext&)>& adjust = {})
    {
        QString dump;
        execute(adjust, [&](const engine::Document& d, const engine::Layout&) { dump = d.dump(); });
        return dump;
    }

    void execute(const std::function<void(WorkingContext&)>& adjust, const ReportSink& output)
    {
        Tdm dm(ProgramLocations{db_->home(), QString()});
        dm.openConnection();
        WorkingContext ctx;
        ctx.mexer = "2024";
        ctx.VarAno = 2024;
        ctx.setMonth(2);
        ctx.instruction = "Inst. Normativa 013/2004";
        if (adjust) adjust(ctx);
        ScriptedMessages messages;
        ReportEnvironment env{dm, ctx, messages, output};
        auto form = ReportRegistry::instance().create("TFrmAnexo04");
        QVERIFY(form);
        form->Tag = 3;
        form->SpeedButton1Click(env);
    }

    QString cli(const QStringList& args, int* status, QString* err = nullptr)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELMAR_HOME", db_->home());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(VELMAR_CLI, args);
        if (!p.waitForFinished(300000)) return "(velmar-cli não terminou)";
        *status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        if (err) *err = QString::fromUtf8(p.readAllStandardError());
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private slots:
    void initTestCase();
    void everyRevenueRecord();
    void oneEntity();
    void spreadsheet();
    void commandLine();
};

void TestAnexo04::initTestCase()
{
    db_ = std::make_unique<KlavFixture>();
    db_->insert("CADCLI", "CODCLI, MEXER, CLNT1, CID, PREN, PRE, CONN, CON",
                {"1, '2024', 'PREFEITURA MUNICIPAL DE TESTE', 'Vila Teste', 'Ana Prefeita', 'Prefeita Municipal', "
                 "'Bruno Contador', 'Contador'"});
    db_->insert("TABEMPRESA", "EMPRESA, NOME, NOME_ORDENA, CARGO_ORDENA",
                {"1, 'PREFEITURA DE VILA TESTE', 'Carla Ordenadora', 'Secretária de Fazenda'",
                 "2, 'CÂMARA DE VILA TESTE', 'Davi Presidente', 'Presidente'"});
    db_->insert("VINGRUPO", "VINGRUPO, VINGRUPONOME", {"'001', 'RECURSOS DA PREFEITURA'", "'002', 'RECURSOS DA CÂMARA'"});
    db_->insert("RECTAB", "CODRE, NOMRE",
                {"'1000.00.00.00', 'RECEITAS CORRENTES'", "'1100.00.00.00', 'RECEITA TRIBUTÁRIA'",
                 "'1110.00.00.00', 'IMPOSTOS'", "'1112.00.00.00', 'IMPOSTOS SOBRE O PATRIMÔNIO'",
                 "'1112.02.00.00', 'IPTU'", "'1113.00.00.00', 'IMPOSTOS SOBRE A PRODUÇÃO'", "'1113.05.00.00', 'ISS'",
                 "'1700.00.00.00', 'TRANSFERÊNCIAS CORRENTES'", "'1720.00.00.00', 'TRANSFERÊNCIAS INTERGOVERNAMENTAIS'",
                 "'1721.00.00.00', 'TRANSFERÊNCIAS DA UNIÃO'", "'1721.01.00.00', 'PARTICIPAÇÃO NA RECEITA DA UNIÃO'",
                 "'1721.01.02.00', 'COTA-PARTE DO FPM'", "'2000.00.00.00', 'RECEITAS DE CAPITAL'",
                 "'2471.01.00.00', 'CONVÊNIO DE OBRAS'", "'9000.00.00.00', 'CÓDIGO NOVE NA RECEITA'",
                 "'9700.00.00.00', 'CÓDIGO NOVE NÍVEL DOIS'", "'91000.00.00', 'DEDUÇÕES DA RECEITA CORRENTE'",
                 "'91721.01.02', 'DEDUÇÃO FUNDEB FPM'"});
    db_->insert("RECDIS", "FICHA, CODRE, EMPRESA, VINGRUPO, VINCODIGO, EXTRA, TOTOR, ALTOR",
                {"1, '1112.02.00.00', 1, '001', '100', 'N', 1000.00, 0", "2, '1113.05.00.00', 1, '001', '100', 'N', 500.00, 100.00",
                 "3, '1721.01.02.01', 2, '002', '100', 'N', 2000.00, 0", "4, '9721.01.02.00', 2, '002', '100', 'N', -400.00, 0",
                 "5, '2471.01.00.00', 1, '001', '200', 'N', 300.00, 0"});
    db_->insert("RECEIT", "PKREC, FICHA, DTLAN, VAREC",
                {"1, 1, '2024-01-15', 300.00", "2, 1, '2024-03-10', 250.00", "3, 1, '2024-04-02', 999.00",
                 "4, 2, '2024-02-10', 900.00", "5, 2, '2024-03-20', 350.00", "6, 3, '2024-03-01', 800.00",
                 "7, 3, '2024-01-10', 700.00", "8, 4, '2024-03-01', -160.00", "9, 4, '2024-01-10', -140.00",
                 "10, 5, '2024-02-01', 300.00", "11, 1, '2023-12-30', 77.00"});
    XmlDocumentStore store(db_->database());
    EntitySignatures prefeitura;
    prefeitura.empresa = 1;
    prefeitura.esquerda = {true, "Eva Esquerda", "Chefe de Gabinete", "", 0};
    prefeitura.centro = {true, "Caio Centro", "Contador da Entidade", "", 0};
    prefeitura.direita = {true, "Dora Direita", "Ordenadora da Entidade", "", 0};
    writeSignatures(store, QString(), {prefeitura});
    db_->writeHome();
    db_->detach();
}

// Every revenue record, the whole page. By level (forecast, March, Jan-Mar, (+), (-)):
//   IPTU 1000, 250, 550, -, 450; ISS 600, 350, 1250, 650, -; FPM (level 7 without a name,
//   counted in 1721.01.02.00) 2000, 800, 1500, -, 500; agreement 300, -, 300, -, -;
//   deduction -400, -160, -300, 100, - (on both of its named levels);
//   1110/1100 = IPTU + ISS 1600, 600, 1800, 200, -; 1000 = 1100 + 1700 3600, 1400, 3300, -, 300;
//   2000 = agreement. The "9" codes print nothing. Totals over the first levels 1000, 2000
//   and 91000: 3500, 1240, 3300, 200, - (3500 - 3300). Client names and signs (left and
//   centre), no right-hand rule; place line on the last day of March; Letter portrait.
void TestAnexo04::everyRevenueRecord()
{
    VERIFY_DUMP("anexo04_todos", listagem());
}

void TestAnexo04::oneEntity()
{
    const QString pdf = generate("entidade", [](WorkingContext& ctx) {
        ctx.VarEntidade = "1";
        ctx.VarEntidadeNome = "PREFEITURA DE VILA TESTE";
    });
    QVERIFY(!pdf.isEmpty());
    const QList<Linha> linhas = linhasDoAnexo(pdf);
    QCOMPARE(chaves(linhas), (QStringList{"1000.00.00.00", "1100.00.00.00", "1110.00.00.00", "1112.00.00.00",
                                          "1112.02.00.00", "1113.00.00.00", "1113.05.00.00", "2000.00.00.00",
                                          "2471.01.00.00", "TOTAIS"}));
    QCOMPARE(celulas(linhas, "1000.00.00.00"),
             (QStringList{"RECEITAS CORRENTES", "1.600,00", "600,00", "1.800,00", "200,00", ""}));
    // 1000 + 600 + 300 forecast against 550 + 1250 + 300 collected: the difference is negative.
    QCOMPARE(celulas(linhas, "TOTAIS"), (QStringList{"", "1.900,00", "600,00", "2.100,00", "-200,00", ""}));
    const QString text = pdfText(pdf);
    for (const char* s : {"PREFEITURA DE VILA TESTE", "Eva Esquerda", "Chefe de Gabinete", "Caio Centro",
                          "Contador da Entidade", "Dora Direita", "Ordenadora da Entidade"})
        QVERIFY2(text.contains(QString::fromUtf8(s)), s);
    QCOMPARE(text.count("__________________________________"), 3);
    QVERIFY(!text.contains("Ana Prefeita"));
    const QString info = run("pdfinfo", {pdf});
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(info));
    QVERIFY2(info.contains("612 x 792 pts (letter)"), qPrintable(info));
    // The text is drawn with the fonts the layer installs, embedded in the file.
    const QString sources = run("pdffonts", {pdf});
    QVERIFY2(QRegularExpression("LiberationSans\\S*\\s.*\\byes\\b").match(sources).hasMatch(), qPrintable(sources));
}

// The spreadsheet of the same run as the PDF: heading lines, column headings, one row per
// revenue level with the code and name as texts and the amounts as numbers in "#,##0.00"
// (blank where the page is blank), the totals equal to the PDF's; the command line writes it
// too.
void TestAnexo04::spreadsheet()
{
    const QString pdf = out_.filePath("planilha.pdf"), xlsx = out_.filePath("planilha.xlsx");
    execute({}, [&](const engine::Document& d, const engine::Layout& l) {
        engine::writePdf(d, pdf, l.name);
        engine::writeXlsx(d, xlsx, "Anexo 04");
    });
    const test::XlsxSheet sheet = test::XlsxSheet::read(xlsx);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QVERIFY(sheet.workbookXml.contains("name=\"Anexo 04\""));
    for (const char* s : {"ESTADO DE RONDÔNIA", "TRIBUNAL DE CONTAS", "ANEXO TC-04", "PREFEITURA MUNICIPAL DE TESTE",
                          "Março/2024", "COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA", "TÍTULOS", "ORÇADA (R$)",
                          "PARA (+)", "PARA (-)", "Ana Prefeita", "Bruno Contador"})
        QVERIFY2(sheet.find(QString::fromUtf8(s)), s);

    // Every printed line of the PDF is a row of the sheet with the same values.
    auto numbers = [&](const QString& key) {
        QStringList out;
        const test::XlsxCell* first = sheet.find(key);
        if (!first) return QStringList{"(sem linha " + key + ")"};
        for (const test::XlsxCell& c : sheet.row(first->row)) {
            if (!c.number) continue;
            if (c.format != "#,##0.00") return QStringList{"(formato " + c.format + ")"};
            out << c.text;
        }
        return out;
    };
    const QList<Linha> linhas = linhasDoAnexo(pdf);
    QCOMPARE(linhas.size(), 17);
    for (const Linha& l : linhas) {
        QStringList printed;
        for (const QString& cell : l.celulas.mid(1))
            if (!cell.isEmpty()) printed << engine::printedAmount(cell).remove(QRegularExpression("\\.?0+$"));
        QCOMPARE(numbers(l.chave), printed);
        if (l.chave != "TOTAIS") QVERIFY(!sheet.find(l.chave)->number);
    }
    QCOMPARE(numbers("TOTAIS"), (QStringList{"3500", "1240", "3300", "200"}));
    const test::XlsxCell* iptu = sheet.find("1112.02.00.00");
    QCOMPARE(sheet.row(iptu->row)[1].text, "IPTU");
    QVERIFY(!sheet.sheetXml.contains("landscape"));

    int status = -1;
    QString err;
    const QString cliXlsx = out_.filePath("cli.xlsx");
    const QString out = cli({"render", "LC101/04", "--month", "3", "--xlsx", cliXlsx}, &status, &err);
    QVERIFY2(status == 0, qPrintable(out + err));
    QCOMPARE(out, "planilha gravada em " + cliXlsx + "\n");
    const test::XlsxSheet fromCli = test::XlsxSheet::read(cliXlsx);
    QVERIFY2(fromCli.error.isEmpty(), qPrintable(fromCli.error));
    QCOMPARE(fromCli.row(fromCli.find("TOTAIS")->row).size(), sheet.row(sheet.find("TOTAIS")->row).size());
}

void TestAnexo04::commandLine()
{
    db_->execute("INSERT INTO RO_OBS (INS, ANEXO, ANO, MES, OBS) VALUES ('13', '4', 2024, 3, 'Observação gravada do mês')");
    db_->detach();
    int status = -1;
    QString err;
    const QString gravada = out_.filePath("gravada.pdf");
    QString out = cli({"render", "LC101/04", "--month", "3", "--group", "001", "--pdf", gravada}, &status, &err);
    QVERIFY2(status == 0, qPrintable(out + err));
    QVERIFY2(out.contains("1 página(s) gravada(s) em " + gravada), qPrintable(out));
    QString text = pdfText(gravada);
    // The group names the unit and selects its expense authoriser for the right-hand block.
    for (const char* s : {"Observação gravada do mês", "RECURSOS DA PREFEITURA", "Carla Ordenadora", "Secretária de Fazenda"})
        QVERIFY2(text.contains(QString::fromUtf8(s)), s);
    QCOMPARE(text.count("__________________________________"), 3);

    const QString dada = out_.filePath("dada.pdf");
    out = cli({"render", "LC101/04", "--month", "3", "--obs", "Texto só desta emissão", "--pdf", dada}, &status, &err);
    QVERIFY2(status == 0, qPrintable(out + err));
    text = pdfText(dada);
    QVERIFY(text.contains(QString::fromUtf8("Texto só desta emissão")));
    QVERIFY(!text.contains(QString::fromUtf8("Observação gravada")));

    // The PDF and the listing of one run; a listing that cannot be written fails the run.
    const QString pdf = out_.filePath("ambos.pdf"), listagem = out_.filePath("ambos.txt");
    out = cli({"render", "LC101/04", "--month", "3", "--pdf", pdf, "--dump", listagem}, &status, &err);
    QVERIFY2(status == 0, qPrintable(out + err));
    QCOMPARE(out, "1 página(s) gravada(s) em " + pdf + "\n1 página(s) listada(s) em " + listagem + "\n");
    QFile dump(listagem);
    QVERIFY(dump.open(QIODevice::ReadOnly));
    const QString lida = QString::fromUtf8(dump.readAll());
    QVERIFY2(lida.startsWith("document 1 pages 215.90x279.40 mm\npage 1\n"), qPrintable(lida.left(200)));
    QVERIFY(lida.contains(QString::fromUtf8("resumo/ppDBMemo1 text")) && lida.contains(QString::fromUtf8("\"Observação gravada do mês\"")));
    QVERIFY(pdfText(pdf).contains(QString::fromUtf8("Observação gravada do mês")));
    out = cli({"render", "LC101/04", "--month", "3", "--dump", out_.filePath("nao/existe/x.txt")}, &status, &err);
    QCOMPARE(status, 1);
    QVERIFY2(err.contains(QString::fromUtf8("Não foi possível gravar o arquivo")), qPrintable(err));

    out = cli({"sql", "LC101/04", "--month", "1", "--entity", "1", "--code", "2"}, &status, &err);
    QVERIFY2(status == 0, qPrintable(out + err));
    QVERIFY2(out.contains("FROM RECEITA_NIVEL(?, ?) A  INNER JOIN RECDIS ON RECDIS.FICHA=A.FICHA  WHERE RECDIS.EMPRESA = ? "
                          " AND RECDIS.VINCODIGO STARTING WITH ?"), qPrintable(out));
    QVERIFY(out.contains("FROM RECEITA_NIVEL_DEDUCOES(?, ?) A"));
    for (const char* s : {"Modelo:    VELMAR Anexo 4", "Parâmetro 1: '02.01.2024'", "Parâmetro 2: '31.01.2024'",
                          "Parâmetro 3: 1", "Parâmetro 4: '2'"})
        QVERIFY2(out.contains(QString::fromUtf8(s)), s);

    const QString dir = out_.filePath("mensal");
    out = cli({"render", "--page", "LC101", "--month", "3", "--out", dir}, &status, &err);
    QVERIFY2(status == 0, qPrintable(out + err));
    QVERIFY2(out.contains(QRegularExpression("LC101/04\\tAnexo 04 - [^\\t]+\\t1 página\\(s\\)\\t[\\d.]+ s\\t.*LC101_04\\.pdf")),
             qPrintable(out));
    QVERIFY(QFileInfo::exists(dir + "/LC101_04.pdf"));
    // One line per report of the page, then the summary; no Qt warning without a runtime
    // directory (the test's environment has none).
    const QStringList lines = out.trimmed().split('\n');
    QVERIFY2(QRegularExpression("^Resumo: [1-9]\\d* gravado\\(s\\), 0 com falha, \\d+ indisponível\\(is\\)")
                 .match(lines.last()).hasMatch(), qPrintable(out));
    for (const QString& line : lines.mid(0, lines.size() - 1))
        QVERIFY2(QRegularExpression("^\\[\\d+/\\d+\\] LC101/\\S+\\t").match(line).hasMatch(), qPrintable(line));
    QVERIFY2(!err.contains("QStandardPaths") && !err.contains("XDG_RUNTIME_DIR"), qPrintable(err));

    out = cli({"render", "LC101/04", "--month", "3", "--entity", "77", "--pdf", out_.filePath("falha.pdf")}, &status, &err);
    QCOMPARE(status, 1);
    QVERIFY2(err.contains(QString::fromUtf8("Entidade 77 não cadastrada")), qPrintable(err));
    QVERIFY(!QFileInfo::exists(out_.filePath("falha.pdf")));

    // The text given on the command line printed but was not stored.
    QCOMPARE(db_->rows("SELECT OBS FROM RO_OBS WHERE INS = '13' AND ANEXO = '4'"), QStringList{"Observação gravada do mês"});
}

QTEST_MAIN(TestAnexo04)
#include "tst_anexo04.moc"
