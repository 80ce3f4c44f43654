#pragma once
// Reads back the first sheet of an .xlsx workbook with `unzip`, enough to check what a
// spreadsheet export wrote: per cell its row, column, text (shared strings resolved, numbers
// as the decimal text stored in the file), kind and display format.
//
//   const XlsxSheet sheet = XlsxSheet::read(path);
//   const XlsxCell* total = sheet.find("TOTAIS");
//   sheet.row(total->row)   // the cells of that line, left to right

#include <map>
#include <vector>

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace velmar::test {

struct XlsxCell {
    int row = 0;            // 1-based, as in the file
    int column = 0;         // 0-based (A = 0)
    QString text;           // the string, or the number as stored ("3500", "-0.5")
    bool number = false;    // a number (amounts and dates are numbers)
    QString format;         // the display format ("#,##0.00", "dd/mm/yyyy"); "" for General
    bool bold = false;
};

class XlsxSheet {
public:
    QString error;                  // why reading failed, "" when read
    QString workbookXml, sheetXml;  // the raw parts, for checks of the print settings
    std::vector<XlsxCell> cells;    // in file order: by row, then column

    static QString part(const QString& file, const QString& name, QString* error = nullptr)
    {
        QProcess p;
        p.start("unzip", {"-p", file, name});
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            if (error) *error = QString("unzip -p %1 %2 falhou: %3").arg(file, name, QString::fromUtf8(p.readAllStandardError()));
            return {};
        }
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    static XlsxSheet read(const QString& file)
    {
        XlsxSheet s;
        s.workbookXml = part(file, "xl/workbook.xml", &s.error);
        s.sheetXml = part(file, "xl/worksheets/sheet1.xml", &s.error);
        const QString styles = part(file, "xl/styles.xml", &s.error);
        const QString shared = part(file, "xl/sharedStrings.xml");
        if (!s.error.isEmpty()) return s;

        QStringList strings;
        static const QRegularExpression si("<si>(.*?)</si>", QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression t("<t[^>]*>(.*?)</t>", QRegularExpression::DotMatchesEverythingOption);
        for (auto m = si.globalMatch(shared); m.hasNext();) {
            QString text;
            for (auto n = t.globalMatch(m.next().captured(1)); n.hasNext();) text += unescape(n.next().captured(1));
            strings << text;
        }
        std::map<int, QString> formatCodes{{14, "m/d/yyyy"}};
        static const QRegularExpression numFmt(R"re(<numFmt numFmtId="(\d+)" formatCode="([^"]*)")re");
        for (auto m = numFmt.globalMatch(styles); m.hasNext();) {
            const auto n = m.next();
            formatCodes[n.captured(1).toInt()] = unescape(n.captured(2));
        }
        std::vector<bool> fontBold;
        static const QRegularExpression font("<font>(.*?)</font>|<font/>", QRegularExpression::DotMatchesEverythingOption);
        const QString fonts = between(styles, "<fonts", "</fonts>");
        for (auto m = font.globalMatch(fonts); m.hasNext();) fontBold.push_back(m.next().captured(1).contains("<b/>"));
        std::vector<std::pair<QString, bool>> xfs;
        static const QRegularExpression xf(R"re(<xf numFmtId="(\d+)" fontId="(\d+)")re");
        for (auto m = xf.globalMatch(between(styles, "<cellXfs", "</cellXfs>")); m.hasNext();) {
            const auto n = m.next();
            const size_t fontId = n.captured(2).toUInt();
            xfs.push_back({formatCodes.count(n.captured(1).toInt()) ? formatCodes[n.captured(1).toInt()] : QString(),
                           fontId < fontBold.size() && fontBold[fontId]});
        }
        static const QRegularExpression cell(R"re(<c r="([A-Z]+)(\d+)"((?: [a-z]+="[^"]*")*)(?:/>|>(.*?)</c>))re");
        static const QRegularExpression attr(R"re( ([a-z]+)="([^"]*)")re");
        static const QRegularExpression v("<v>(.*?)</v>");
        for (auto m = cell.globalMatch(s.sheetXml); m.hasNext();) {
            const auto c = m.next();
            XlsxCell x;
            for (QChar ch : c.captured(1)) x.column = x.column * 26 + (ch.unicode() - 'A' + 1);
            x.column -= 1;
            x.row = c.captured(2).toInt();
            QString type;
            size_t style = 0;
            for (auto a = attr.globalMatch(c.captured(3)); a.hasNext();) {
                const auto n = a.next();
                if (n.captured(1) == "t") type = n.captured(2);
                if (n.captured(1) == "s") style = n.captured(2).toUInt();
            }
            const QString value = v.match(c.captured(4)).captured(1);
            x.number = type.isEmpty() || type == "n";
            x.text = type == "s" ? strings.value(value.toInt()) : unescape(value);
            if (style < xfs.size()) x.format = xfs[style].first, x.bold = xfs[style].second;
            s.cells.push_back(x);
        }
        return s;
    }

    // The first cell whose text is `text`, or nullptr.
    const XlsxCell* find(const QString& text) const
    {
        for (const XlsxCell& c : cells)
            if (c.text == text) return &c;
        return nullptr;
    }

    std::vector<XlsxCell> row(int number) const
    {
        std::vector<XlsxCell> out;
        for (const XlsxCell& c : cells)
            if (c.row == number) out.push_back(c);
        return out;
    }

private:
    static QString between(const QString& text, const QString& from, const QString& to)
    {
        const qsizetype a = text.indexOf(from), b = text.indexOf(to, a);
        return a < 0 || b < 0 ? QString() : text.mid(a, b - a);
    }
    static QString unescape(QString text)
    {
        return text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'").replace("&amp;", "&");
    }
};

}  // namespace velmar::test
