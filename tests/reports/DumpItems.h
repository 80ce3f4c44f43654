#pragma once
// Reading single items back from a laid-out listing (ReportDump.h): the tests that pin a whole
// page also state the figures they worked out by hand, so that a listing accepted by mistake
// still fails on its total.
//
//   QCOMPARE(dumpTexts(dump, "resumo/totalSUM"), QStringList{"580,00"});

#include <QMap>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace velmar::test {

// The texts of the items `bandItem` ("band/item") of a listing, as they are listed (page by
// page, top to bottom).
inline QStringList dumpTexts(const QString& dump, const QString& bandItem)
{
    const QRegularExpression re("^\\s*" + QRegularExpression::escape(bandItem) + " text \\S+ \\S+ \"(.*)\"$");
    QStringList out;
    for (const QString& line : dump.split('\n')) {
        const auto m = re.match(line);
        if (m.hasMatch()) out << m.captured(1);
    }
    return out;
}

// The lines of band `band` (any band when ""), page by page and top to bottom: the texts of
// `items` that print on one line (the same page and top), joined by `separator`; an item that
// prints nothing there is "".
//
//   dumpLines(dump, "detalhe", {"PROC", "SUM"}) == QStringList{"P-01 140,00", "P-03 200,00"}
inline QStringList dumpLines(const QString& dump, const QString& band, const QStringList& items,
                             const QString& separator = QStringLiteral(" "))
{
    static const QRegularExpression pageRe(R"re(^page (\d+)$)re");
    const QString bandPattern = band.isEmpty() ? QStringLiteral("[\\w.]+") : QRegularExpression::escape(band);
    const QRegularExpression re("^\\s*" + bandPattern + R"re(/(\w+) text [\d.]+,([\d.]+) \S+ "(.*)"$)re");
    QMap<QPair<int, int>, QMap<QString, QString>> lines;
    int page = 0;
    for (const QString& line : dump.split('\n')) {
        if (const auto p = pageRe.match(line); p.hasMatch()) page = p.captured(1).toInt();
        const auto m = re.match(line);
        if (m.hasMatch() && items.contains(m.captured(1)))
            lines[{page, qRound(m.captured(2).toDouble() * 100)}][m.captured(1)] = m.captured(3);
    }
    QStringList out;
    for (const auto& texts : lines) {
        QStringList cells;
        for (const QString& item : items) cells << texts.value(item);
        out << cells.join(separator);
    }
    return out;
}

// dumpLines over every band: for items of sub-reports and summaries whose band is not fixed.
inline QStringList dumpItemLines(const QString& dump, const QStringList& items,
                                 const QString& separator = QStringLiteral(" "))
{
    return dumpLines(dump, QString(), items, separator);
}

// Every text a listing prints, one item a line, for checking what must not be there.
inline QStringList dumpAllTexts(const QString& dump)
{
    static const QRegularExpression re(R"re(^\s*\S+ text \S+ \S+ "(.*)"$)re");
    QStringList out;
    for (const QString& line : dump.split('\n')) {
        const auto m = re.match(line);
        if (m.hasMatch()) out << m.captured(1);
    }
    return out;
}

}  // namespace velmar::test
