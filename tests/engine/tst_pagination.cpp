// Pagination of the layout pass, case by case on the text dump: which texts land on which
// page, in what order, and that nothing of the body reaches into the page footer or overlaps.

#include <QtTest>

#include <cmath>

#include "EngineTestSupport.h"
#include "engine/Fonts.h"

using namespace velmar::engine;
using namespace enginetest;

// Declared before the JSON fixtures: moc does not follow every raw string literal.
class TestPagination : public QObject {
    Q_OBJECT
private slots:
    // Each data row lays out a small layout against CSV rows, then compares the page-by-page text
    // summary and checks the geometry of the dump.
    void pages_data();
    void pages();
};

namespace {

// Template for a group on field G. %1 is keepTogether, %2 is reprintHeader, and %3 is either empty
// or kGroupHeader. Its footer prints "fim" and the group's sum of V with two decimals.
const QString kGroupFooterSum = R"({"name": "g", "keys": ["G"], "keepTogether": %1, "reprintHeader": %2,
    %3
    "footer": {"height": 5, "items": [
      {"type": "text", "name": "fim", "x": 0, "y": 0, "width": 15, "height": 5, "text": "fim"},
      {"type": "variable", "name": "soma", "x": 50, "y": 0, "width": 30, "height": 5, "calc": "sum", "field": "V",
       "format": "#,0.00;-#,0.00", "align": "right"}]}})";
// Ends with a comma so that it sits directly before "footer" when it is substituted for %3.
const QString kGroupHeader = R"("header": {"height": 5, "items": [
      {"type": "field", "name": "cab", "x": 0, "y": 0, "width": 30, "height": 5, "field": "G"}]},)";

QString group(bool keepTogether, bool reprint, bool header)
{
    // All three values are replaced in one arg call. Text inserted for %1 or %2 is not scanned
    // again for the later placeholders.
    return kGroupFooterSum.arg(keepTogether ? "true" : "false", reprint ? "true" : "false", header ? kGroupHeader : QString());
}

// A detail row with a 5 mm field and a memo fed from M. Rows with a long memo grow taller than 5
// mm.
const QString kMemoDetail = R"({"kind": "detail", "height": 5, "items": [
    {"type": "field", "name": "n", "x": 0, "y": 0, "width": 20, "height": 5, "field": "N"},
    {"type": "memo", "name": "m", "x": 20, "y": 0, "width": 60, "height": 5, "field": "M"}]})";

// Rows r1..r<count>; the last one carries `memo`.
QString memoRows(int count, const QString& memo)
{
    // Every row but the last has an empty memo. For example, memoRows(3, "a\nb") gives N;M, r1;,
    // r2; and r3;"a\nb".
    QString out = "N;M\n";
    for (int i = 1; i < count; ++i) out += QString("r%1;\n").arg(i);
    // The memo is quoted so that its line breaks stay inside the one CSV field.
    return out + QString("r%1;\"%2\"\n").arg(count).arg(memo);
}

QString subReport(const QString& name, int y, const QString& source, const QString& field)
{
    // A sub-report item at height y, fed from the named source, whose detail band prints one
    // field. The name is reused for the inner field item with an "x" suffix.
    return QString(R"({"type": "subreport", "name": "%1", "x": 0, "y": %2, "width": 80, "height": 5, "dataSource": "%3",
        "bands": [{"kind": "detail", "height": 5, "items": [
          {"type": "field", "name": "%1x", "x": 0, "y": 0, "width": 30, "height": 5, "field": "%4"}]}]})")
        .arg(name).arg(y).arg(source, field);
}

// A sub-report with a column header ("cab<name>") over its rows.
QString subReportWithHeader(const QString& name, const QString& source)
{
    // The header text at x 40 and the detail field at x 0 occupy different columns of the 80 mm
    // item.
    return QString(R"({"type": "subreport", "name": "%1", "x": 0, "y": 0, "width": 80, "height": 5, "dataSource": "%2",
        "bands": [{"kind": "columnHeader", "height": 5, "items": [
          {"type": "text", "name": "cab%1", "x": 40, "y": 0, "width": 30, "height": 5, "text": "cab%1"}]},
        {"kind": "detail", "height": 5, "items": [
          {"type": "field", "name": "%1x", "x": 0, "y": 0, "width": 30, "height": 5, "field": "X"}]}]})")
        .arg(name, source);
}

// One-column CSV "X" with rows prefix1 up to prefixN. A count of 0 leaves only the header row,
// which is an empty source.
QString values(const QString& prefix, int count)
{
    QString out = "X\n";
    for (int i = 1; i <= count; ++i) out += QString("%1%2\n").arg(prefix).arg(i);
    return out;
}

// Space-joined tokens from `from` to `to`, both included, matching how pageSummary lists texts. If
// from is greater than to, the result is empty.
QString tokens(const QString& prefix, int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i) out << QString("%1%2").arg(prefix).arg(i);
    return out.join(' ');
}

}  // namespace

// Each row holds a layout, the main CSV, pairs of sub-report source names and CSVs, and the
// expected page summary.
void TestPagination::pages_data()
{
    QTest::addColumn<QByteArray>("layout");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QStringList>("subSources");   // name, CSV, name, CSV ...
    QTest::addColumn<QString>("expected");

    // The body of the test page is 60 mm: twelve 5 mm detail rows.
    QTest::newRow("detail rows exactly fill a page")
        << smallLayout(detailBand()) << numberedRows(12) << QStringList()
        << "p1: " + rowNames(1, 12);
    // Twelve rows fill 60 mm, so the thirteenth is the first body item of page 2.
    QTest::newRow("one row more than a page")
        << smallLayout(detailBand()) << numberedRows(13) << QStringList()
        << "p1: " + rowNames(1, 12) + " / p2: r13";
    // The title (5 mm) and the column header (5 mm) leave 50 mm on page 1, room for r1 to r10.
    // Page 2 repeats only the header, leaving 55 mm for r11 to r21.
    QTest::newRow("title on the first page only, column header on every page")
        << smallLayout(R"({"kind": "title", "height": 5, "items": [
               {"type": "text", "name": "titulo", "x": 0, "y": 0, "width": 40, "height": 5, "text": "TITULO"}]},
             {"kind": "columnHeader", "height": 5, "items": [
               {"type": "text", "name": "colunas", "x": 0, "y": 0, "width": 40, "height": 5, "text": "COL"}]},)"
                       + detailBand())
        << numberedRows(21) << QStringList()
        << "p1: TITULO COL " + rowNames(1, 10) + " / p2: COL " + rowNames(11, 21);
    // Even with no data at all, one page is produced.
    QTest::newRow("no rows: one page")
        << smallLayout(detailBand()) << numberedRows(0) << QStringList() << "p1: ";

    // Twelve rows use the full 60 mm, leaving no room for the 5 mm footer.
    QTest::newRow("group footer at a page end moves to the next page")
        << smallLayout(detailBand(), group(false, false, false)) << numberedRows(12) << QStringList()
        << "p1: " + rowNames(1, 12) + " / p2: fim 12,00";
    // Eleven rows take 55 mm, and the footer fills the last 5 mm.
    QTest::newRow("group footer that just fits stays")
        << smallLayout(detailBand(), group(false, false, false)) << numberedRows(11) << QStringList()
        << "p1: " + rowNames(1, 11) + " fim 11,00";
    // Header (5 mm) plus eleven rows fill page 1. Page 2 reprints the header "A" above r12, r13
    // and the footer.
    QTest::newRow("group header reprinted over rows and footer on the next page")
        << smallLayout(detailBand(), group(false, true, true)) << numberedRows(13) << QStringList()
        << "p1: A " + rowNames(1, 11) + " / p2: A r12 r13 fim 13,00";
    QTest::newRow("group header not reprinted without the option")
        << smallLayout(detailBand(), group(false, false, true)) << numberedRows(13) << QStringList()
        << "p1: A " + rowNames(1, 11) + " / p2: r12 r13 fim 13,00";
    // Group A takes 5 + 45 + 5 = 55 mm. B's header would fit in the last 5 mm but with none of its
    // rows, so the whole of B starts page 2.
    QTest::newRow("group header never left alone at the page bottom")
        << smallLayout(detailBand(), group(false, false, true)) << numberedRows(11, "AAAAAAAAABB") << QStringList()
        << "p1: A " + rowNames(1, 9) + " fim 9,00 / p2: B r10 r11 fim 2,00";
    // A takes 25 mm. B needs 5 + 50 + 5 = 60 mm, more than the 35 mm left, so it moves and exactly
    // fills page 2.
    QTest::newRow("keep-together group moves whole to a fresh page")
        << smallLayout(detailBand(), group(true, false, true)) << numberedRows(13, "AAABBBBBBBBBB") << QStringList()
        << "p1: A r1 r2 r3 fim 3,00 / p2: B " + rowNames(4, 13) + " fim 10,00";
    // B needs 80 mm, which is more than a full body, so it is not moved. Page 1 takes A (15 mm),
    // B's header and r2 to r9, and page 2 holds the rest.
    QTest::newRow("keep-together group taller than a page breaks normally")
        << smallLayout(detailBand(), group(true, false, true)) << numberedRows(15, "ABBBBBBBBBBBBBB") << QStringList()
        << "p1: A r1 fim 1,00 B " + rowNames(2, 9) + " / p2: " + rowNames(10, 15) + " fim 14,00";

    // Nested sums in Currency, exact; an outer break closes the inner group even when the
    // inner key repeats.
    const QString nested = QString(R"({"name": "o", "keys": ["O"], "keepTogether": false, "reprintHeader": false,
         "footer": {"height": 5, "items": [{"type": "text", "name": "ot", "x": 0, "y": 0, "width": 10, "height": 5, "text": "O:"},
           {"type": "variable", "name": "os", "x": 50, "y": 0, "width": 30, "height": 5, "calc": "sum", "field": "V", "format": "#,0.00;-#,0.00"}]}},
        {"name": "i", "keys": ["I"], "keepTogether": false, "reprintHeader": false,
         "footer": {"height": 5, "items": [{"type": "text", "name": "it", "x": 0, "y": 0, "width": 10, "height": 5, "text": "I:"},
           {"type": "variable", "name": "is", "x": 50, "y": 0, "width": 30, "height": 5, "calc": "sum", "field": "V", "format": "#,0.00;-#,0.00"},
           {"type": "variable", "name": "ic", "x": 20, "y": 0, "width": 10, "height": 5, "calc": "count", "format": "0"}]}})");
    // The grand total of V, printed once at the end of the report.
    const QString summaryTotal = R"({"kind": "summary", "height": 5, "items": [
        {"type": "text", "name": "tt", "x": 0, "y": 0, "width": 10, "height": 5, "text": "T:"},
        {"type": "variable", "name": "ts", "x": 50, "y": 0, "width": 30, "height": 5, "calc": "sum", "field": "V", "format": "#,0.00;-#,0.00"}]})";
    QTest::newRow("nested group sums")
        << smallLayout(detailBand() + "," + summaryTotal, nested)
        << "N;O;I;V:money\nr1;1;1;1.000.000,00\nr2;1;1;234.567,89\nr3;1;2;0,11\nr4;2;2;-5,00\n" << QStringList()
        << "p1: r1 r2 I: 2 1.234.567,89 r3 I: 1 0,11 O: 1.234.568,00 r4 I: 1 -5,00 O: -5,00 T: 1.234.563,00";

    // r1 to r10 take 50 mm. The four-line memo does not fit in the 10 mm left, so row r11 moves to
    // page 2 in one piece.
    QTest::newRow("memo that does not fit moves whole to the next page")
        << smallLayout(kMemoDetail) << memoRows(11, "a\nb\nc\nd") << QStringList()
        << "p1: " + rowNames(1, 10) + " / p2: r11 a b c d";
    {
        // A memo taller than a page starts in the space left and continues line by line.
        const double spacing = FontMetricsMm(FontSpec{}).lineSpacing();
        // firstPart counts the memo lines that fit in the 10 mm left under r1 to r10. The 1e-9
        // keeps floor from dropping a line when the quotient comes out just below an integer.
        const int firstPart = int(std::floor(10.0 / spacing + 1e-9));
        // With a line spacing of 4.5 mm, for example, firstPart would be 2 and perPage 13, and
        // pages 2, 3 and 4 would hold l3–l15, l16–l28 and l29–l40.
        const int perPage = int(std::floor(60.0 / spacing + 1e-9));
        QStringList lines;
        for (int i = 1; i <= 40; ++i) lines << QString("l%1").arg(i);
        QStringList pages{"p1: " + rowNames(1, 11) + " " + tokens("l", 1, firstPart)};
        // Each further page takes perPage lines, and the last page is cut off at l40.
        for (int from = firstPart + 1, p = 2; from <= 40; from += perPage, ++p)
            pages << QString("p%1: %2").arg(p).arg(tokens("l", from, std::min(40, from + perPage - 1)));
        QTest::newRow("memo longer than a page continues on the next pages")
            << smallLayout(kMemoDetail) << memoRows(11, lines.join('\n')) << QStringList() << pages.join(" / ");
    }

    // A 15 mm summary with s1 at y 0, s2 at y 5 and the text at y 10. As the sub-reports grow, the
    // items below them are pushed down, keeping their order.
    const QString stackedSummary = QString(R"({"kind": "summary", "height": 15, "items": [%1, %2,
        {"type": "text", "name": "fimResumo", "x": 0, "y": 10, "width": 20, "height": 5, "text": "fim"}]})")
                                       .arg(subReport("s1", 0, "primeiro", "X"), subReport("s2", 5, "segundo", "X"));
    QTest::newRow("sub-reports stacked in a summary band")
        << smallLayout(detailBand() + "," + stackedSummary) << numberedRows(2)
        << QStringList{"primeiro", values("a", 3), "segundo", values("b", 2)}
        << "p1: r1 r2 a1 a2 a3 b1 b2 fim";
    // A source with no rows adds no space, so b1 follows r2 directly.
    QTest::newRow("empty sub-report takes no room")
        << smallLayout(detailBand() + "," + stackedSummary) << numberedRows(2)
        << QStringList{"primeiro", values("a", 0), "segundo", values("b", 2)}
        << "p1: r1 r2 b1 b2 fim";
    // r1, r2 and a1 to a10 fill 60 mm. a11 and the items below it continue on page 2.
    QTest::newRow("summary with a long sub-report continues on the next page")
        << smallLayout(detailBand() + "," + stackedSummary) << numberedRows(2)
        << QStringList{"primeiro", values("a", 15), "segundo", values("b", 2)}
        << "p1: r1 r2 " + tokens("a", 1, 10) + " / p2: " + tokens("a", 11, 15) + " b1 b2 fim";

    // The 100 mm summary is higher than the 60 mm body. The picture carries no text, so page 2
    // shows nothing in the summary.
    QTest::newRow("picture taller than the page body is shrunk onto a page of its own")
        << smallLayout(detailBand() + R"(, {"kind": "summary", "height": 100, "items": [
               {"type": "image", "name": "enorme", "x": 0, "y": 0, "width": 80, "height": 100, "source": ":/engine/logo.png",
                "keepAspect": false}]})")
        << numberedRows(2) << QStringList() << "p1: r1 r2 / p2: ";
    {
        const QString summary = QString(R"({"kind": "summary", "height": 5, "items": [%1]})").arg(subReportWithHeader("contas", "contas"));
        // 10 mm of rows, 5 mm of header and a1 to a9 fill page 1. Page 2 repeats the header above
        // a10 to a20, which is 60 mm.
        QTest::newRow("sub-report cut by a page break repeats its column header")
            << smallLayout(detailBand() + "," + summary) << numberedRows(2)
            << QStringList{"contas", values("a", 20)}
            << "p1: r1 r2 cabcontas " + tokens("a", 1, 9) + " / p2: cabcontas " + tokens("a", 10, 20);
        // After 55 mm of rows only the header would fit, so the sub-report starts on page 2. There
        // the header and a1 to a11 fill the page, and page 3 repeats the header.
        QTest::newRow("sub-report header never alone at the page bottom")
            << smallLayout(detailBand() + "," + summary) << numberedRows(11)
            << QStringList{"contas", values("a", 20)}
            << "p1: " + rowNames(1, 11) + " / p2: cabcontas " + tokens("a", 1, 11) + " / p3: cabcontas " + tokens("a", 12, 20);
    }
    // Thirty rows at twelve per page make pages of 12, 12 and 6 rows, and each page must show its
    // own number out of 3.
    QTest::newRow("page N of M on a 3-page report")
        << smallLayout(detailBand(), {},
                       R"({"type": "system", "name": "pg", "x": 0, "y": 0, "width": 80, "height": 5, "value": "pageNofM"})")
        << numberedRows(30) << QStringList()
        << "p1: Página 1 de 3 " + rowNames(1, 12) + " / p2: Página 2 de 3 " + rowNames(13, 24)
               + " / p3: Página 3 de 3 " + rowNames(25, 30);
}

// Lays out the data row and compares the page summary, then checks on every page of the dump that
// the footer is present, that body items stay inside the body, and that no texts overlap.
void TestPagination::pages()
{
    QFETCH(QByteArray, layout);
    QFETCH(QString, rows);
    QFETCH(QStringList, subSources);
    QFETCH(QString, expected);

    const Layout parsed = readLayout(layout, "teste");
    auto main = csv(rows);
    // The vector owns the sub-report sources, while DataSources is handed raw pointers to them.
    // Moving the unique_ptrs when the vector grows leaves those pointers valid.
    std::vector<std::unique_ptr<MemoryDataSource>> subs;
    DataSources sources(main.get());
    // Reads the list as pairs of name and CSV. A trailing name with no CSV is ignored.
    for (int i = 0; i + 1 < subSources.size(); i += 2) {
        subs.push_back(csv(subSources[i + 1]));
        sources.add(subSources[i], subs.back().get());
    }
    const Document doc = layOut(parsed, sources);
    QCOMPARE(pageSummary(doc), expected);

    // Every page has its header and footer; nothing of the body leaves the body area
    // (y 20 to 80) and no two texts overlap.
    const QList<DumpLine> lines = parseDump(doc.dump());
    for (int p = 1; p <= doc.pageCount(); ++p) {
        QList<DumpLine> texts;
        bool footer = false;
        for (const DumpLine& l : lines) {
            if (l.page != p) continue;
            // The page footer must sit at y 85 mm on every page.
            if (l.item == "ftr") {
                footer = true;
                QCOMPARE(l.y, 85.0);
                continue;
            }
            // The page header and the page number are outside the body, so only the remaining
            // items are held to the 20–80 mm range.
            if (l.item == "hdr" || l.item == "pg") continue;
            // The 0.01 mm tolerance absorbs rounding in the dump.
            QVERIFY2(l.y >= 20 - 0.01 && l.y + l.h <= 80 + 0.01,
                     qPrintable(QString("page %1: %2/%3 \"%4\" at y %5 h %6").arg(p).arg(l.band, l.item, l.text).arg(l.y).arg(l.h)));
            // Only text lines take part in the overlap check. Other kinds are held only to the
            // body range.
            if (l.kind == "text") texts << l;
        }
        // Every page, including a page with no body items, must have its footer.
        QVERIFY2(footer, qPrintable(QString("page %1 has no footer").arg(p)));
        // Compares every pair of texts on the page once.
        for (int a = 0; a < texts.size(); ++a)
            for (int b = a + 1; b < texts.size(); ++b) {
                // Two boxes overlap only if they intersect on both axes by more than 0.02 mm. For
                // example, y 20–25 and 25–30 merely touch.
                const DumpLine &s = texts[a], &t = texts[b];
                // The dump rounds to 0.01 mm: a touch of two rounded boxes is no overlap.
                const bool overlap = s.x < t.x + t.w - 0.02 && t.x < s.x + s.w - 0.02
                                     && s.y < t.y + t.h - 0.02 && t.y < s.y + s.h - 0.02;
                QVERIFY2(!overlap, qPrintable(QString("page %1: \"%2\" overlaps \"%3\"").arg(p).arg(s.text, t.text)));
            }
    }
}

QTEST_MAIN(TestPagination)
#include "tst_pagination.moc"
