#pragma once
// The laid-out report: pages of positioned primitives in millimetres from the page's top
// left corner. The layout pass builds it once; the preview, the printer and the PDF writer
// all paint this same page list.

#include <cstdint>
#include <vector>

#include <QImage>
#include <QRgb>
#include <QString>

#include "engine/Layout.h"

namespace velmar::engine {

enum class PrimitiveKind : std::uint8_t { Text, Line, Rect, Image };

struct Primitive {
    PrimitiveKind kind = PrimitiveKind::Text;
    HAlign align = HAlign::Left;
    std::uint16_t font = 0;       // Text: index into Document::fonts
    std::int32_t source = 0;      // index into Document::sources (band and item)
    std::int32_t image = -1;      // Image: index into Document::images
    std::int32_t late = 0;        // 0, or the layout pass's reference of a value filled in later
    bool splittable = false;      // a stretched line or rectangle may be cut across pages
    float x = 0, y = 0, w = 0, h = 0;   // box; a Line runs from (x, y) to (x + w, y + h)
    float textX = 0;              // Text: where the text starts (alignment applied)
    float baseline = 0;           // Text: baseline
    float penWidth = 0;           // Line, Rect: width of the stroke (0: none)
    QRgb color = 0xff000000;      // text, line or border colour
    QRgb fill = 0;                // Rect: fill (0: none)
    QString text;
};

struct Page {
    std::vector<Primitive> primitives;
};

// Where a primitive comes from, with what a spreadsheet needs to know of it: the kind of
// its band, the kind of item and its display format.
struct PrimitiveSource {
    QString band;
    QString item;
    BandKind bandKind = BandKind::Detail;
    ItemType itemType = ItemType::Text;
    SystemValue system = SystemValue::PageNumber;   // System items
    QString format;
    bool inSubReport = false;
};

class Document {
public:
    PageSetup page;
    std::vector<Page> pages;
    std::vector<FontSpec> fonts;
    std::vector<QImage> images;
    std::vector<PrimitiveSource> sources;

    int pageCount() const { return int(pages.size()); }
    // A plain-text listing of every page: one line per primitive with its band, item,
    // kind, position and text. Tests compare these.
    QString dump() const;
    // The texts of one page (1-based), in placing order.
    QStringList texts(int pageNumber) const;
};

}  // namespace velmar::engine
