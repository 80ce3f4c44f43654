// What users get on paper: the PDF read back with pdfinfo, pdftotext and pdffonts (page
// count, Letter landscape, money as "1.234.567,89", embedded Liberation fonts only), the
// printer path with its copy count, the command line rendering the sample layout, and text
// placed on the page exactly where QPainter::drawText places it.

#include <QtTest>

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "EngineTestSupport.h"
#include "core/Format.h"
#include "engine/Fonts.h"
#include "engine/PagePainter.h"
#include "engine/PdfOutput.h"
#include "engine/widgets/PrinterOutput.h"
#include "engine/SampleData.h"
#include "engine/Templates.h"

using namespace velmar::engine;
using namespace enginetest;

// Declared before the JSON fixtures: moc does not follow every raw string literal.
class TestOutput : public QObject {
    Q_OBJECT
private slots:
    // Writes a two-page Letter landscape PDF from 70 CSV rows and reads it back with pdfinfo,
    // pdftotext and pdffonts to check the page count, paper size, formatted money, page numbering
    // and the fonts embedded.
    void pdfOfALandscapeReport();
    void fontFamiliesResolveToInstalledOnes_data();
    void fontFamiliesResolveToInstalledOnes();
    void printerGetsTheCopyCount();
    void commandLineRendersTheSampleLayout();
    void textIsPlacedAsDrawTextPlacesIt_data();
    void textIsPlacedAsDrawTextPlacesIt();

private:
    // Every PDF and CSV these slots write goes into this one temporary directory. Data rows of the
    // same slot reuse the same file names, so each row overwrites the previous row's files.
    QTemporaryDir dir_;
};

namespace {

// Runs an external tool and returns its standard output followed by its standard error as UTF-8
// text. It waits up to 120 seconds.
QString run(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, args);
    // If the process does not finish in time, a marker string is returned in place of the output.
    // The regex and contains checks in the callers then fail and print that marker, and exitCode
    // keeps whatever value the caller set.
    if (!process.waitForFinished(120000)) return QString("(%1 did not finish)").arg(program);
    if (exitCode) *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// Reads the page count from the "Pages:" line that pdfinfo prints.
int pdfPages(const QString& pdf)
{
    const QString info = run("pdfinfo", {pdf});
    const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    // If pdfinfo prints no "Pages:" line, for example because the file was never written, the
    // result is -1, so a comparison with a real page count fails.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The pages and word boxes pdftotext finds in a PDF.
QStringList wordBoxes(const QString& pdf)
{
    // Only the page and word lines of the -bbox output are kept, trimmed. Two PDFs therefore
    // compare equal only when they have the same pages and the same words at the same coordinates,
    // in the same order.
    QStringList boxes;
    for (const QString& line : run("pdftotext", {"-bbox", pdf, "-"}).split('\n'))
        if (line.contains("<page") || line.contains("<word")) boxes << line.trimmed();
    return boxes;
}

// Two lines of text per entry (a text is painted from its glyph runs when it comes again),
// 8 mm apart, the same on every page.
std::vector<Primitive> textLines(const QStringList& texts)
{
    // The result feeds Document::addPage, and every call returns the same primitives, so each page
    // gets identical content.
    std::vector<Primitive> primitives;
    float baseline = 15;
    // texts + texts paints each text twice. With {"a","b"} the order is a, b, a, b, on baselines
    // 15, 23.1, 31.2 and 39.3 mm.
    for (const QString& text : texts + texts) {
        Primitive p;
        p.kind = PrimitiveKind::Text;
        // The x and textX fields are set to the same value, so the glyph-run output and
        // paintWithDrawText, which only reads textX, start each line at the same x.
        p.x = p.textX = 10.3f;
        // The box starts 4 mm above the baseline and is 5 mm high, so it reaches 1 mm below the
        // baseline.
        p.y = baseline - 4;
        p.w = 80;
        p.h = 5;
        p.baseline = baseline;
        p.text = text;
        primitives.push_back(p);
        baseline += 8.1f;
    }
    return primitives;
}

// The same lines painted by QPainter::drawText, the way pages were painted before glyph runs.
void paintWithDrawText(const Document& doc, const QFont& font, const QString& path)
{
    // A failing QVERIFY here returns from this helper only. The test is already marked failed, and
    // the reference file is then missing or incomplete.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QPdfWriter writer(&file);
    // The resolution is set before the page layout and the painter, so logicalDpiY below reports
    // this resolution.
    writer.setResolution(kReferenceDpi);
    writer.setPageLayout(pageLayoutOf(doc));
    QPainter painter(&writer);
    // Converts millimetres to device units. At 254 dpi, for example, k is 10 and a 15 mm baseline
    // lands at 150 units.
    const double k = painter.device()->logicalDpiY() / 25.4;
    painter.setFont(font);
    for (int page = 0; page < doc.pageCount(); ++page) {
        // The painter already starts on the first page, so a new page is requested only before the
        // second and later pages.
        if (page > 0) QVERIFY(writer.newPage());
        // Only textX, baseline and text are used: each text is drawn at its baseline point with no
        // box, clipping or alignment, and all pages use the one font passed in.
        for (const Primitive& p : doc.primitives(page)) painter.drawText(QPointF(p.textX * k, p.baseline * k), p.text);
    }
}

// A landscape Letter report over 70 rows: two pages, a page N of M, an "Arial" amount column
// and a grand total.
const char* const kLandscape = R"({"format": "velmar-layout", "version": 1, "name": "paisagem",
  "page": {"paper": "letter", "orientation": "landscape"},
  "font": {"family": "Arial", "size": 9},
  "bands": [
    {"kind": "pageHeader", "height": 12, "items": [
      {"type": "text", "name": "titulo", "x": 0, "y": 0, "width": 200, "height": 6, "text": "DEMONSTRATIVO DE TESTE", "font": {"size": 12, "bold": true}},
      {"type": "system", "name": "pagina", "x": 216.7, "y": 0, "width": 50, "height": 5, "value": "pageNofM", "align": "right"}]},
    {"kind": "detail", "height": 5, "items": [
      {"type": "field", "name": "nome", "x": 0, "y": 0, "width": 120, "height": 5, "field": "NOME"},
      {"type": "field", "name": "valor", "x": 200, "y": 0, "width": 60, "height": 5, "field": "VALOR", "format": "#,0.00;-#,0.00", "align": "right"}]},
    {"kind": "summary", "height": 6, "items": [
      {"type": "text", "name": "rotulo", "x": 0, "y": 1, "width": 60, "height": 5, "text": "TOTAL GERAL", "font": {"bold": true}},
      {"type": "variable", "name": "total", "x": 200, "y": 1, "width": 60, "height": 5, "calc": "sum", "field": "VALOR", "format": "#,0.00;-#,0.00", "align": "right", "font": {"bold": true}}]}
  ]})";

}  // namespace

void TestOutput::pdfOfALandscapeReport()
{
    // The header row types VALOR as money. One large amount plus 69 rows of 0,01 gives the
    // expected grand total of 1.234.567,89 + 0,69 = 1.234.568,58.
    QString rows = "NOME;VALOR:money\nCONTA PRINCIPAL;1.234.567,89\n";
    for (int i = 2; i <= 70; ++i) rows += QString("CONTA %1;0,01\n").arg(i);
    auto data = csv(rows);
    const Document doc = layOut(readLayout(kLandscape, "paisagem"), DataSources(data.get()));
    const QString pdf = dir_.filePath("paisagem.pdf");
    writePdf(doc, pdf, "paisagem");

    const QString info = run("pdfinfo", {pdf});
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+2\\n")), qPrintable(info));
    // Letter landscape is 11 by 8.5 inches, which is 792 by 612 points at 72 points per inch.
    QVERIFY2(info.contains(QRegularExpression("Page size:\\s+792 x 612 pts \\(letter\\)")), qPrintable(info));
    const QString text = run("pdftotext", {"-layout", pdf, "-"});
    QVERIFY2(text.contains(QRegularExpression("CONTA PRINCIPAL\\s+1\\.234\\.567,89")), qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression("TOTAL GERAL\\s+1\\.234\\.568,58")), qPrintable(text));
    QVERIFY(text.contains("Página 1 de 2"));
    QVERIFY(text.contains("Página 2 de 2"));

    // "Arial" is printed with the metric-compatible Liberation Sans, embedded.
    const QString fonts = run("pdffonts", {pdf});
    // Requires a LiberationSans font marked "yes" in one of the embedding columns that pdffonts
    // prints.
    QVERIFY2(fonts.contains(QRegularExpression("LiberationSans\\S*\\s.*\\syes\\s")), qPrintable(fonts));
    // The first two lines of pdffonts output are the column titles and a rule. Every non-empty
    // line after them must name a Liberation font, so no other font may appear in the file.
    for (const QString& line : fonts.split('\n').mid(2, -1))
        if (!line.trimmed().isEmpty()) QVERIFY2(line.contains("Liberation"), qPrintable(fonts));
}

void TestOutput::fontFamiliesResolveToInstalledOnes_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("resolved");
    QTest::newRow("Arial") << "Arial" << "Liberation Sans";
    QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
    // The family is written in lower case, so this row also checks that family names are matched
    // without regard to case.
    QTest::newRow("Courier New") << "courier new" << "Liberation Mono";
    QTest::newRow("Liberation Serif itself") << "Liberation Serif" << "Liberation Serif";
    // A family that is installed elsewhere but is not one of the project's fonts still falls back
    // to Liberation Sans.
    QTest::newRow("a family the project does not install") << "DejaVu Sans" << "Liberation Sans";
    QTest::newRow("unknown") << "Comic Sans MS" << "Liberation Sans";
}

void TestOutput::fontFamiliesResolveToInstalledOnes()
{
    QFETCH(QString, family);
    QFETCH(QString, resolved);
    FontSpec style;
    style.family = family;
    // QFontInfo reports the family the font database actually matched, not the family that was
    // requested.
    QCOMPARE(QFontInfo(makeFont(style)).family(), resolved);
}

void TestOutput::printerGetsTheCopyCount()
{
    auto data = csv("NOME;VALOR:money\nA;1,00\n");
    const Document doc = layOut(readLayout(kLandscape, "paisagem"), DataSources(data.get()));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir_.filePath("impressora.pdf");
    printer.setOutputFileName(pdf);
    // Asks for three copies of a one-row report.
    printDocument(doc, printer, 3);
    // The copy count requested from printDocument must still be set on the printer after the call.
    QCOMPARE(printer.copyCount(), 3);
    // A PDF "printer" makes no copies itself: the pages are sent three times.
    QVERIFY(!printer.supportsMultipleCopies());
    // Because the PDF printer cannot make copies itself, the file must hold every page three
    // times.
    QCOMPARE(pdfPages(pdf), 3 * doc.pageCount());
    QVERIFY(run("pdfinfo", {pdf}).contains("792 x 612 pts (letter)"));
}

void TestOutput::commandLineRendersTheSampleLayout()
{
    const QString pdf = dir_.filePath("amostra.pdf");
    // Starts at -1, so a run that times out, and therefore never writes the status, fails the
    // status == 0 check.
    int status = -1;
    const QString output = run(VELMAR_CLI, {"render-layout", "--builtin", "sample", "--sample", "150", "--landscape",
                                            "--set", "Nome=PREFEITURA MUNICIPAL DE TESTE", "--pdf", pdf}, &status);
    QVERIFY2(status == 0, qPrintable(output));
    // The page count the command reports must match the page count pdfinfo reads from the written
    // file.
    QVERIFY2(output.contains(QString("%1 página(s) gravada(s)").arg(pdfPages(pdf))), qPrintable(output));

    // sampleCommitments(150) is summed here as Currency and formatted with formatMoney, then
    // compared with the grand total in the PDF that --sample 150 produced.
    auto commitments = sampleCommitments(150);
    velmar::Currency total;
    for (int r = 0; r < commitments->rowCount(); ++r) total += *toCurrency(commitments->value(r, commitments->fieldIndex("VALOR")));
    const QString text = run("pdftotext", {"-layout", pdf, "-"});
    // The formatted amount is escaped because its dots and commas would otherwise act as regex
    // syntax. Only the last 2000 characters are printed on failure, which is where the summary
    // sits.
    QVERIFY2(text.contains(QRegularExpression("TOTAL GERAL\\s+" + QRegularExpression::escape(velmar::formatMoney(total)))),
             qPrintable(text.right(2000)));
    QVERIFY(text.contains("PREFEITURA MUNICIPAL DE TESTE"));
    QVERIFY(text.contains("RESUMO POR ELEMENTO DE DESPESA"));
    QVERIFY(run("pdfinfo", {pdf}).contains("792 x 612 pts (letter)"));

    // A CSV of our own and a foreign template beside the built-in layout.
    const QString csvFile = dir_.filePath("dados.csv");
    QFile file(csvFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Semicolon-separated data with typed columns. A quoted CREDOR keeps its inner quotes, and a
    // quoted HISTORICO keeps its own semicolon.
    file.write("UNIDADE;NOMEUNIDADE;EMPENHO:int;DATA:date;CREDOR;HISTORICO;VALOR:money\n"
               "02.001;GABINETE;7;31/01/2024;FORNECEDOR \"A\";\"Texto; com separador\";1.234.567,89\n");
    file.close();
    const QString elements = dir_.filePath("elementos.csv");
    QFile elementsFile(elements);
    QVERIFY(elementsFile.open(QIODevice::WriteOnly));
    // The second source is comma-separated and uses a dot as the decimal separator, unlike the
    // main CSV.
    elementsFile.write("ELEMENTO,VALOR:money\n3.3.90.30 - Material de Consumo,1234567.89\n");
    elementsFile.close();
    // A file that is not in this program's layout format. The run must name it in its output and
    // still exit with status 0.
    const QString foreign = dir_.filePath("VELMAR_05.RTM");
    QFile old(foreign);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("TPF0\x0bTppReport");
    old.close();
    const QString pdf2 = dir_.filePath("csv.pdf");
    const QString output2 = run(VELMAR_CLI, {"render-layout", "--builtin", "sample", foreign, csvFile,
                                             "--source", "elementos=" + elements, "--pdf", pdf2}, &status);
    QVERIFY2(status == 0, qPrintable(output2));
    // Besides the warning about the foreign file, the text must show EMPENHO 7 printed as 00007
    // and the quoted fields intact.
    QVERIFY2(output2.contains("VELMAR_05.RTM") && output2.contains("não é um layout deste programa"), qPrintable(output2));
    const QString text2 = run("pdftotext", {"-layout", pdf2, "-"});
    QVERIFY2(text2.contains(QRegularExpression("00007\\s+31/01/2024\\s+FORNECEDOR \"A\"\\s+Texto; com separador\\s+1\\.234\\.567,89")),
             qPrintable(text2));

    // A damaged file of ours stops the run with its name.
    const QString damaged = dir_.filePath("VELMAR_E1.RTM");
    QFile bad(damaged);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // Truncated JSON that does declare the program's own format. Unlike the foreign file, this
    // must stop the run.
    bad.write("{\"format\": \"velmar-layout\", \"version\": 1, \"bands\": [");
    bad.close();
    const QString output3 = run(VELMAR_CLI, {"render-layout", damaged, "--sample", "--pdf", dir_.filePath("x.pdf")}, &status);
    // Exit status 1, with the file's path named in the output.
    QCOMPARE(status, 1);
    QVERIFY2(output3.contains(damaged), qPrintable(output3));
}

void TestOutput::textIsPlacedAsDrawTextPlacesIt_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<int>("pages");
    // Columns: a font family, the texts to paint, whether the font is underlined, how many
    // identical pages to add, and whether the texts contain kerning pairs.
    QTest::addColumn<bool>("kerned");   // the boxes move when kerning is left out
    const QStringList amounts{"1.234.567,89", "-0,01", "12,5%", "31/01/2024"};
    // Pairs such as AV, WA and Tá move when kerning is on, so this row sets kerned to true.
    QTest::newRow("kerning pairs") << "Arial" << QStringList{"AVATAR WAVE", "Tá Você"} << false << 1 << true;
    // The same words written with combining accents (U+0301) and with precomposed letters.
    QTest::newRow("combining and precomposed accents") << "Arial" << QStringList{"cafe\u0301 e\u0301", "café é"} << false << 1 << false;
    QTest::newRow("amounts, digits kerned") << "Arial" << amounts << false << 1 << false;
    QTest::newRow("amounts, digits not kerned") << "Courier New" << amounts << false << 1 << false;
    QTest::newRow("underlined") << "Arial" << QStringList{"AVATAR WAVE", "1.234.567,89"} << true << 1 << true;
    QTest::newRow("underlined amount, digits not kerned") << "Courier New" << QStringList{"1.234.567,89"} << true << 1 << false;
    QTest::newRow("the same texts on two pages") << "Arial" << QStringList{"AVATAR WAVE", "1.234.567,89", "e\u0301"} << false << 2 << true;
    // A tab in the text has to be placed exactly as drawText places it.
    QTest::newRow("a tab, painted by drawText") << "Arial" << QStringList{"AVATAR\tWAVE"} << false << 1 << false;
}

// Paints the same lines once through writePdf and once with plain drawText, then requires
// pdftotext to report identical page and word boxes for both files.
void TestOutput::textIsPlacedAsDrawTextPlacesIt()
{
    QFETCH(QString, family);
    QFETCH(QStringList, texts);
    QFETCH(bool, underline);
    QFETCH(int, pages);
    QFETCH(bool, kerned);
    Document doc;
    // A 100 by 100 mm page. Both the page count and the lines on each page come from the data row.
    doc.page.paperWidth = doc.page.paperHeight = 100;
    FontSpec style;
    style.family = family;
    style.size = 11;
    style.underline = underline;
    doc.fonts.push_back(style);
    for (int page = 0; page < pages; ++page) doc.addPage(textLines(texts));

    const QString pdf = dir_.filePath("runs.pdf");
    writePdf(doc, pdf, "runs");
    const QString reference = dir_.filePath("drawtext.pdf");
    paintWithDrawText(doc, makeFont(style), reference);
    const QStringList boxes = wordBoxes(pdf);
    QCOMPARE(boxes.filter("<page").size(), pages);
    // A text may split into several words, so this is only a lower bound that guards against empty
    // output.
    QVERIFY(boxes.filter("<word").size() >= texts.size() * pages);
    QCOMPARE(boxes, wordBoxes(reference));

    if (kerned) {   // the fixture shows a fault of placement
        // With kerning turned off, the drawText boxes must move. If they did not, the equality
        // check above could not tell kerned placement from unkerned placement.
        QFont unkerned = makeFont(style);
        unkerned.setKerning(false);
        const QString plain = dir_.filePath("unkerned.pdf");
        paintWithDrawText(doc, unkerned, plain);
        QVERIFY(wordBoxes(plain) != boxes);
    }
}

QTEST_MAIN(TestOutput)
#include "tst_output.moc"
