#pragma once
// The layout model of a banded report, in millimetres. A Layout is plain data: the template
// format reads and writes it, report classes adjust item texts and visibility by name before
// a run, and the layout pass turns it plus data into pages.

#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QRgb>
#include <QString>
#include <QStringList>

namespace velmar::engine {

enum class Orientation { Portrait, Landscape };

struct Margins {
    double left = 6.35, top = 6.35, right = 6.35, bottom = 6.35;
    bool operator==(const Margins&) const = default;
};

struct PageSetup {
    // Paper size as held in portrait; Letter by default.
    double paperWidth = 215.9;
    double paperHeight = 279.4;
    Orientation orientation = Orientation::Portrait;
    Margins margins;

    double width() const { return orientation == Orientation::Portrait ? paperWidth : paperHeight; }
    double height() const { return orientation == Orientation::Portrait ? paperHeight : paperWidth; }
    // Width between the left and right margins: the width of every band.
    double bodyWidth() const { return width() - margins.left - margins.right; }
    bool isLetter() const;
    bool operator==(const PageSetup&) const = default;
};

struct FontSpec {
    QString family = QStringLiteral("Liberation Sans");
    double size = 8.0;   // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

enum class ItemType { Text, Field, Variable, System, Memo, Line, Rect, Image, SubReport };
// How a calculated variable gets its value: a sum of a field over the rows, a count of
// rows, or a value that report code supplies through a handler.
enum class Calc { Sum, Count, Code };
// When a sum or count starts again from zero.
enum class Reset { Report, Page, Group };
enum class SystemValue { PageNumber, PageCount, PageNofM, Date, Time, DateTime };

struct BandList;

// A band list owned by value: copying an item copies its sub-report.
class SubReportBox {
public:
    SubReportBox() = default;
    SubReportBox(const SubReportBox& other);
    SubReportBox& operator=(const SubReportBox& other);
    SubReportBox(SubReportBox&&) noexcept = default;
    SubReportBox& operator=(SubReportBox&&) noexcept = default;
    ~SubReportBox();

    explicit operator bool() const { return bool(list_); }
    BandList& get();
    const BandList* operator->() const { return list_.get(); }
    BandList* operator->() { return list_.get(); }
    const BandList& operator*() const { return *list_; }
    BandList& operator*() { return *list_; }

private:
    std::unique_ptr<BandList> list_;
};

struct Item {
    ItemType type = ItemType::Text;
    QString name;                 // unique in the layout; handlers address items by it
    double x = 0, y = 0, width = 0, height = 0;   // within the band
    bool visible = true;
    FontSpec font;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    QRgb color = 0xff000000;      // text or line colour

    QString text;                 // Text, Memo: the text; System: a pattern with %1 (and %2)
    QString field;                // Field, Memo, Variable (Sum/Count): the data field
    QString format;               // number or date pattern
    bool blankWhenZero = false;
    bool wordWrap = false;        // Text, Field: wrap at the item width (a Memo always wraps)
    bool canGrow = false;         // Text, Field, Memo: the item grows with its text (a new Memo: true)

    Calc calc = Calc::Sum;        // Variable
    Reset reset = Reset::Report;  // Variable
    QString resetGroup;           // Variable with Reset::Group: the group's name

    SystemValue system = SystemValue::PageNumber;   // System

    double penWidth = 0.2;        // Line, Rect border (0: no border)
    QRgb fill = 0;                // Rect: fill colour, 0 (transparent) for none
    bool stretch = false;         // Line, Rect: bottom follows the band when it grows

    QString imageSource;          // Image: ":/resource/path" or a file path
    QByteArray imageData;         // Image: the picture itself (PNG/JPEG bytes), when held in the layout
    bool keepAspect = true;       // Image

    QString dataSource;           // SubReport: name of its data source
    SubReportBox subReport;       // SubReport: its bands

    bool isTextual() const;       // Text, Field, Variable, System, Memo
    bool wraps() const { return type == ItemType::Memo || wordWrap; }
    bool grows() const { return canGrow; }
};

enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

struct Band {
    BandKind kind = BandKind::Detail;
    QString name;
    double height = 0;
    bool visible = true;
    bool canGrow = true;          // false: the band keeps its height and clips what grows
    std::vector<Item> items;
};

struct Group {
    QString name;
    QStringList keys;             // the group breaks when any of these fields changes
    bool keepTogether = false;    // start the group on a new page when it fits there but not here
    bool reprintHeader = false;   // repeat the header at the top of each page the group spans
    std::optional<Band> header;
    std::optional<Band> footer;
};

// The bands over one data source: the report's own, or a sub-report's. Sub-reports have
// neither page header nor page footer.
struct BandList {
    QString dataSource;           // empty: the report's main data source
    std::optional<Band> title, pageHeader, columnHeader, detail, summary, pageFooter;
    std::vector<Group> groups;    // outermost first

    // Every band in print order of a page: title, page header, column header, group headers
    // (outer first), detail, group footers (inner first), summary, page footer.
    std::vector<Band*> bands();
    std::vector<const Band*> bands() const;
};

struct Layout {
    QString name;                 // the built-in layout's name, e.g. "sample"
    PageSetup page;
    FontSpec defaultFont;         // what an item without its own font uses
    BandList body;

    // Lookups by name through every band and sub-report; nullptr when absent.
    Item* findItem(const QString& name);
    const Item* findItem(const QString& name) const;
    Band* findBand(const QString& name);
    const Band* findBand(const QString& name) const;
    // Changes an item's text (labels filled at run time: Nome, MesRef, cidade ...);
    // throws EngineError when there is no such item.
    void setText(const QString& item, const QString& text);
    // Shows or hides an item or a band by name; throws EngineError when there is neither.
    void setVisible(const QString& itemOrBand, bool visible);
};

QString bandKindName(BandKind kind);

// Calls f(band, list) for every band of a band list and of its sub-reports, depth first.
template <typename BL, typename F>
void forEachBand(BL& list, F&& f)
{
    for (auto* band : list.bands()) {
        f(*band, list);
        for (auto& item : band->items)
            if (item.type == ItemType::SubReport && item.subReport) forEachBand(*item.subReport, f);
    }
}

}  // namespace velmar::engine
