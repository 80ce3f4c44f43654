/*
 * Turns a laid-out Document into a one-sheet xlsx workbook. columnsOf derives the sheet's columns
 * from the horizontal extent of the detail (or column-heading) text boxes. linesOf groups the kept
 * texts of all pages into lines by their tops. writeXlsx gives each line a row and each text the
 * best-overlapping free column, and writeCell writes the text as a date, a number or a string. The
 * Workbook wrapper caches formats and closes the library's workbook. Everything is written to a
 * temporary file in the target's directory and renamed over the target only after a successful
 * close.
 */
#include "core/OutputFile.h"
#include "engine/XlsxOutput.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include "engine/EngineError.h"

namespace velmar::engine {

namespace {

// Texts whose tops lie closer than this belong to one printed line.
constexpr double kSameLineMm = 1.0;
// Millimetres of a column per character of the sheet's column width.
constexpr double kMmPerChar = 1.9;
// Significant digits a double carries through the file's decimal text unchanged.
constexpr int kExactDigits = 15;
// The paper code passed to worksheet_set_paper when the page is letter size. Other sizes keep the
// library's default paper.
constexpr int kLetterPaper = 1;

// A text primitive copied out of the document, with its source and whether its font is bold.
// source points into doc.sources, so it is valid only while doc lives.
struct Cell {
    Primitive prim;
    const PrimitiveSource* source;
    bool bold;
};

// Horizontal extent in the primitives' x units, the same units kMmPerChar converts.
struct Column {
    double left, right;
};

bool isPageNumber(const PrimitiveSource& s)
{
    return s.itemType == ItemType::System
           && (s.system == SystemValue::PageNumber || s.system == SystemValue::PageCount || s.system == SystemValue::PageNofM);
}

// Page headings and column headings repeat on every page and page footers close every page:
// the sheet takes the first page's headings and the last page's footer.
bool keptOnPage(const PrimitiveSource& s, int page, int pageCount)
{
    // Page numbers never reach the sheet, on any page.
    if (isPageNumber(s)) return false;
    if (s.bandKind == BandKind::PageHeader || s.bandKind == BandKind::ColumnHeader) return page == 0;
    if (s.bandKind == BandKind::PageFooter) return page == pageCount - 1;
    return true;
}

bool startsAtFirstColumn(const PrimitiveSource& s)
{
    return s.bandKind == BandKind::Title || s.bandKind == BandKind::PageHeader || s.bandKind == BandKind::PageFooter
           || s.itemType == ItemType::Memo;
}

// The sheet's columns: the text boxes of the detail band (of the column headings when there
// is no detail row), left to right.
std::vector<Column> columnsOf(const Document& doc)
{
    // Detail texts are tried first. Column headings are used only when no detail text exists, and
    // sub-report texts never define columns.
    for (BandKind kind : {BandKind::Detail, BandKind::ColumnHeader}) {
        // Keyed by source index: every print of one item, on every row and page, widens a single
        // column to cover them all.
        std::map<int, Column> byItem;
        for (int page = 0; page < doc.pageCount(); ++page)
            for (const Primitive& p : doc.primitives(page)) {
                const PrimitiveSource& s = doc.sources[p.source];
                if (p.kind != PrimitiveKind::Text || s.bandKind != kind || s.inSubReport) continue;
                auto [it, fresh] = byItem.try_emplace(p.source, Column{p.x, p.x + p.w});
                if (!fresh) it->second = {std::min<double>(it->second.left, p.x), std::max<double>(it->second.right, p.x + p.w)};
            }
        // Drops to the next band kind when this one printed nothing.
        if (byItem.empty()) continue;
        std::vector<Column> columns;
        for (const auto& [item, column] : byItem) columns.push_back(column);
        std::sort(columns.begin(), columns.end(), [](const Column& a, const Column& b) { return a.left < b.left; });
        return columns;
    }
    // No detail or heading text at all gives one column spanning the page width.
    return {Column{0, doc.page.width()}};
}

// Picks the column with the largest positive horizontal overlap. The strict ">" keeps the earlier
// column on ties: with columns [10,40] and [40,80], a text at x=35 of width 10 overlaps each by 5
// and goes to column 0.
int bestColumn(const std::vector<Column>& columns, const Primitive& p)
{
    int best = 0;
    double bestOverlap = 0, bestDistance = 1e9;
    for (size_t c = 0; c < columns.size(); ++c) {
        const double overlap = std::min<double>(columns[c].right, p.x + p.w) - std::max<double>(columns[c].left, p.x);
        const double distance = std::abs((columns[c].left + columns[c].right) / 2 - (p.x + p.w / 2));
        // Once any positive overlap has been found, distance no longer matters. Until then, the
        // column whose centre is nearest the text's centre wins.
        if (overlap > bestOverlap || (bestOverlap <= 0 && overlap <= 0 && distance < bestDistance)) {
            best = int(c);
            bestOverlap = std::max(overlap, 0.0);
            bestDistance = distance;
        }
    }
    return best;
}

// The printed lines of the document, each left to right, in reading order.
std::vector<std::vector<Cell>> linesOf(const Document& doc)
{
    // Lines of all pages are appended in page order, one list for the whole document.
    std::vector<std::vector<Cell>> lines;
    for (int page = 0; page < doc.pageCount(); ++page) {
        std::vector<Cell> cells;
        for (const Primitive& p : doc.primitives(page)) {
            const PrimitiveSource& s = doc.sources[p.source];
            // Blank texts are dropped. A font index outside doc.fonts counts as not bold.
            if (p.kind == PrimitiveKind::Text && !p.text.trimmed().isEmpty() && keptOnPage(s, page, doc.pageCount()))
                cells.push_back({p, &s, size_t(p.font) < doc.fonts.size() && doc.fonts[p.font].bold});
        }
        // A stable sort keeps the document's own order among texts with equal tops.
        std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.prim.y < b.prim.y; });
        // Each line is measured from its first, topmost text, not chained from text to text. Tops
        // 10.0, 10.6 and 11.2 give one line {10.0, 10.6}, and 11.2 starts the next line because it
        // is 1.2 below 10.0.
        for (size_t i = 0; i < cells.size();) {
            size_t j = i + 1;
            while (j < cells.size() && cells[j].prim.y - cells[i].prim.y < kSameLineMm) ++j;
            std::vector<Cell> line(cells.begin() + i, cells.begin() + j);
            std::stable_sort(line.begin(), line.end(), [](const Cell& a, const Cell& b) { return a.prim.x < b.prim.x; });
            lines.push_back(std::move(line));
            i = j;
        }
    }
    return lines;
}

// Amount patterns group thousands or show decimals ("#,0.00;-#,0.00", "#,0.00%", "#,##0");
// zero-padded codes ("00000", "#00") stay texts.
bool isAmountFormat(const QString& format)
{
    // Matches "#," or ".0" anywhere in the pattern. "#,##0" and "0.00" qualify, while "00000" and
    // "#00" do not.
    static const QRegularExpression amount(R"(#,|\.0)");
    return amount.match(format).hasMatch();
}

bool isDateFormat(const QString& format)
{
    // An empty format counts as a date format. writeCell still writes a date only when the text
    // parses as dd/MM/yyyy, so other empty-format values fall through.
    return format.isEmpty() || format.contains("yy", Qt::CaseInsensitive) || format.contains("dd", Qt::CaseInsensitive);
}

// Removes the characters a worksheet name may not contain, collapses whitespace and keeps at most
// 31 characters, the worksheet-name limit. An empty result becomes "Relatório".
QString sheetName(const QString& title)
{
    QString name = title;
    name.remove(QRegularExpression(R"([\[\]:*?/\\])"));
    name = name.simplified().left(31).trimmed();
    return name.isEmpty() ? QStringLiteral("Relatório") : name;
}

// Owns the library's workbook handle. If the workbook was not closed explicitly, for example
// because an exception left writeXlsx, the destructor closes it.
class Workbook {
public:
    explicit Workbook(const QString& file) : book_(workbook_new(QFile::encodeName(file).constData())) {}
    ~Workbook()
    {
        if (book_) workbook_close(book_);
    }
    lxw_workbook* get() const { return book_; }
    // Closes and writes the file; the error code of the library.
    lxw_error close()
    {
        // The handle is cleared before closing, so the destructor does not close it a second time.
        lxw_workbook* book = book_;
        book_ = nullptr;
        return workbook_close(book);
    }
    lxw_format* format(const QString& numberFormat, bool bold)
    {
        // The "\x01" suffix keeps the bold and plain variants of one number format apart in the
        // cache.
        const QString key = numberFormat + (bold ? "\x01" : "");
        auto it = formats_.find(key);
        if (it != formats_.end()) return it->second;
        // Formats are added to the workbook once per distinct key and reused by later cells.
        lxw_format* f = workbook_add_format(book_);
        if (!numberFormat.isEmpty()) format_set_num_format(f, numberFormat.toUtf8().constData());
        if (bold) format_set_bold(f);
        formats_[key] = f;
        return f;
    }

private:
    lxw_workbook* book_;
    std::map<QString, lxw_format*> formats_;
};

// The display format of a written amount: as many decimals as printed.
QString amountFormat(const QString& decimal, bool percent)
{
    // The number of decimals is the count of digits after the point. "-1234.56" gives "#,##0.00",
    // and "12.5" with percent gives "#,##0.0\"%\"".
    const qsizetype point = decimal.indexOf('.');
    const qsizetype decimals = point < 0 ? 0 : decimal.size() - point - 1;
    QString format = "#,##0";
    if (decimals > 0) format += '.' + QString(decimals, '0');
    // The percent sign is a quoted literal, so the spreadsheet shows the stored value, for example
    // 12.5, with a sign rather than multiplying it by 100.
    if (percent) format += "\"%\"";
    return format;
}

void writeCell(Workbook& book, lxw_worksheet* sheet, int row, int column, const Cell& cell, const QString& file)
{
    const QString text = cell.prim.text;
    const PrimitiveSource& s = *cell.source;
    const bool bold = cell.bold;
    // Only Field and Variable items become dates or numbers. Literal texts stay strings even when
    // they look like amounts.
    const bool valued = s.itemType == ItemType::Field || s.itemType == ItemType::Variable;
    if (valued && isDateFormat(s.format)) {
        const QDate date = QDate::fromString(text.trimmed(), "dd/MM/yyyy");
        if (date.isValid()) {
            // A printed date becomes a date cell at midnight.
            lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0};
            worksheet_write_datetime(sheet, row, column, &when, book.format("dd/mm/yyyy", bold));
            return;
        }
    }
    if (valued && isAmountFormat(s.format)) {
        const QString decimal = printedAmount(text);
        if (!decimal.isEmpty()) {
            // Counts significant digits, skipping the sign, the point and leading zeros. "-0.50"
            // counts 5 and 0, which is 2 digits, and trailing zeros do count.
            qsizetype significant = 0;
            bool leading = true;
            for (QChar c : decimal) {
                if (!c.isDigit() || (leading && c == '0')) continue;
                leading = false;
                ++significant;
            }
            if (significant > kExactDigits)
                throw EngineError(QString("O valor %1 tem mais dígitos do que a planilha guarda exatamente (\"%2\")").arg(text, file));
            // Up to 15 significant digits the double nearest to the decimal is written back
            // as the same decimal, so the cell holds the printed value to the cent.
            const double value = std::strtod(decimal.toLatin1().constData(), nullptr);
            worksheet_write_number(sheet, row, column, value,
                                   book.format(amountFormat(decimal, text.trimmed().endsWith('%')), bold));
            return;
        }
    }
    // This is the fallback for texts, unparsable dates and non-amount values. Only bold strings
    // get a format.
    worksheet_write_string(sheet, row, column, text.toUtf8().constData(), bold ? book.format({}, true) : nullptr);
}

}  // namespace

QString printedAmount(const QString& text)
{
    // Accepts an optional minus, either dot-grouped thousands or plain digits, optional comma
    // decimals and an optional trailing "%". "1.234,56" gives "1234.56", "12,5%" gives "12.5" and
    // "12.34" gives "".
    static const QRegularExpression amount(R"(^(-)?(\d{1,3}(?:\.\d{3})+|\d+)(?:,(\d+))?%?$)");
    const auto m = amount.match(text.trimmed());
    if (!m.hasMatch()) return {};
    QString decimal = m.captured(1) + m.captured(2).remove('.');
    if (m.hasCaptured(3)) decimal += '.' + m.captured(3);
    return decimal;
}

// The temporary file sits in the target's directory, so the final rename stays within one
// directory.
void writeXlsx(const Document& doc, const QString& path, const QString& title)
{
    checkOutputTarget(path);
    const QFileInfo target(path);
    QTemporaryFile temp(target.absoluteDir().filePath(".velmar-XXXXXX.xlsx"));
    if (!temp.open()) throw EngineError(QString("Não foi possível criar o arquivo \"%1\": %2").arg(path, temp.errorString()));
    // Only the temporary file's name is needed here. Its handle is closed so the library can write
    // to that path, and the file is still removed automatically on failure.
    temp.close();
    {
        Workbook book(temp.fileName());
        // workbook_new gives a null handle when it cannot create the workbook.
        if (!book.get()) throw EngineError(QString("Não foi possível criar o arquivo \"%1\"").arg(path));
        lxw_worksheet* sheet = workbook_add_worksheet(book.get(), sheetName(title).toUtf8().constData());
        const std::vector<Column> columns = columnsOf(doc);
        for (size_t c = 0; c < columns.size(); ++c)
            worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::max(8.0, (columns[c].right - columns[c].left) / kMmPerChar),
                                 nullptr);
        int row = 0;
        for (const auto& line : linesOf(doc)) {
            std::vector<bool> taken;
            for (const Cell& cell : line) {
                // taken marks the columns already used on this line. A text whose column is taken
                // moves right to the next free one, so two texts never share a cell.
                size_t column = startsAtFirstColumn(*cell.source) ? 0 : size_t(bestColumn(columns, cell.prim));
                while (column < taken.size() && taken[column]) ++column;
                if (taken.size() <= column) taken.resize(column + 1);
                taken[column] = true;
                writeCell(book, sheet, row, int(column), cell, path);
            }
            ++row;
        }
        if (doc.page.orientation == Orientation::Landscape) worksheet_set_landscape(sheet);
        if (doc.page.isLetter()) worksheet_set_paper(sheet, kLetterPaper);
        const Margins& m = doc.page.margins;
        // The page margins are given in millimetres and the library takes inches.
        worksheet_set_margins(sheet, m.left / 25.4, m.right / 25.4, m.top / 25.4, m.bottom / 25.4);
        // Fits the sheet to one page across, with no limit on the number of pages down.
        worksheet_fit_to_pages(sheet, 1, 0);
        if (const lxw_error error = book.close(); error != LXW_NO_ERROR)
            throw EngineError(QString("Não foi possível gravar o arquivo \"%1\": %2").arg(path, QString::fromUtf8(lxw_strerror(error))));
    }
    checkOutputTarget(path);
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        throw EngineError(QString("Não foi possível gravar o arquivo \"%1\"").arg(path));
    // Runs only after the rename has succeeded. If the rename throws, auto-removal stays on and
    // the temporary workbook is deleted.
    temp.setAutoRemove(false);
}

}  // namespace velmar::engine
