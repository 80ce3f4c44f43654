#pragma once
// Small layouts and readings of the text dump for the report layer's tests.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "engine/CsvDataSource.h"
#include "engine/Document.h"
#include "engine/EngineError.h"
#include "engine/LayoutPass.h"
#include "engine/TemplateFormat.h"

namespace enginetest {

// A 100 x 100 mm page with 10 mm margins, a 10 mm page header (item "hdr") and a 10 mm page
// footer (item "ftr"): the body runs from y = 20 to y = 80, 60 mm. `bands` and `groups` are
// the JSON of the other bands and of the groups; `headerItems` replaces the header's text.
inline QByteArray smallLayout(const QString& bands, const QString& groups = {}, const QString& headerItem = {})
{
    const QString header = headerItem.isEmpty()
        ? QStringLiteral(R"({"type": "text", "name": "hdr", "x": 0, "y": 0, "width": 80, "height": 5, "text": "H"})")
        : headerItem;
    QString json = QString(R"({"format": "velmar-layout", "version": 1, "name": "test",
      "page": {"width": 100, "height": 100, "margins": {"left": 10, "top": 10, "right": 10, "bottom": 10}},
      "font": {"family": "Liberation Sans", "size": 8},
      "bands": [
        {"kind": "pageHeader", "height": 10, "items": [%1]},
        {"kind": "pageFooter", "height": 10, "items": [{"type": "text", "name": "ftr", "x": 0, "y": 5, "width": 80, "height": 5, "text": "F"}]}%2%3
      ]%4})")
        .arg(header, bands.isEmpty() ? QString() : QStringLiteral(","), bands,
             groups.isEmpty() ? QString() : QStringLiteral(", \"groups\": [") + groups + "]");
    return json.toUtf8();
}

// A 5 mm detail band printing field N.
inline QString detailBand(const QString& extraItems = {})
{
    return QStringLiteral(R"({"kind": "detail", "height": 5, "items": [
        {"type": "field", "name": "n", "x": 0, "y": 0, "width": 20, "height": 5, "field": "N"}%1]})")
        .arg(extraItems.isEmpty() ? QString() : "," + extraItems);
}

struct DumpLine {
    int page;
    QString band, item, kind, text;
    double x, y, w, h;
};

// Parses Document::dump() back into lines.
inline QList<DumpLine> parseDump(const QString& dump)
{
    static const QRegularExpression pageRe(QStringLiteral("^page (\\d+)$"));
    static const QRegularExpression textRe(
        QStringLiteral("^  ([^/]*)/(\\S+) (text|rect|image) ([-\\d.]+),([-\\d.]+) ([-\\d.]+)x([-\\d.]+)(?: \"(.*)\")?"));
    static const QRegularExpression lineRe(QStringLiteral("^  ([^/]*)/(\\S+) line ([-\\d.]+),([-\\d.]+) ([-\\d.]+),([-\\d.]+)"));
    QList<DumpLine> out;
    int page = 0;
    for (const QString& line : dump.split('\n')) {
        if (auto m = pageRe.match(line); m.hasMatch()) {
            page = m.captured(1).toInt();
        } else if (auto t = textRe.match(line); t.hasMatch()) {
            out.append({page, t.captured(1), t.captured(2), t.captured(3), t.captured(8).replace("\\\"", "\""),
                        t.captured(4).toDouble(), t.captured(5).toDouble(), t.captured(6).toDouble(), t.captured(7).toDouble()});
        } else if (auto l = lineRe.match(line); l.hasMatch()) {
            const double x1 = l.captured(3).toDouble(), y1 = l.captured(4).toDouble();
            out.append({page, l.captured(1), l.captured(2), "line", {}, x1, y1,
                        l.captured(5).toDouble() - x1, l.captured(6).toDouble() - y1});
        }
    }
    return out;
}

// "p1: a b c / p2: d e": the texts of each page from top to bottom (left to right on a
// line), without the page header and footer items "hdr" and "ftr".
inline QString pageSummary(const velmar::engine::Document& doc)
{
    QList<DumpLine> lines = parseDump(doc.dump());
    std::stable_sort(lines.begin(), lines.end(), [](const DumpLine& a, const DumpLine& b) {
        if (a.page != b.page) return a.page < b.page;
        if (std::abs(a.y - b.y) > 0.005) return a.y < b.y;
        return a.x < b.x;
    });
    QStringList pages;
    for (int p = 1; p <= doc.pageCount(); ++p) {
        QStringList texts;
        for (const DumpLine& l : lines)
            if (l.page == p && l.kind == "text" && l.item != "hdr" && l.item != "ftr") texts << l.text;
        pages << QString("p%1: %2").arg(p).arg(texts.join(' '));
    }
    return pages.join(" / ");
}

inline std::unique_ptr<velmar::engine::MemoryDataSource> csv(const QString& text)
{
    return velmar::engine::readCsv(text, "teste");
}

// Rows "r1".."rN" of fields N;G;V, G taken letter by letter from `groups` ("AAAB": three
// rows of group A, then one of B; rows past its end are in group A), V = 1,00.
inline QString numberedRows(int count, const QString& groups = {})
{
    QString out = "N;G;V:money\n";
    for (int i = 1; i <= count; ++i)
        out += QString("r%1;%2;1,00\n").arg(i).arg(i - 1 < groups.size() ? groups[i - 1] : QChar('A'));
    return out;
}

// "r<from> ... r<to>"
inline QString rowNames(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i) out << QString("r%1").arg(i);
    return out.join(' ');
}

}  // namespace enginetest
