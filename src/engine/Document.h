#pragma once
// The laid-out report: pages of positioned primitives in millimetres from the page's top
// left corner. The layout pass builds it once; the preview, the printer and the PDF writer
// all paint this same page list.
//
// A long report has hundreds of thousands of primitives, so finished pages are kept packed
// (a few bytes of flags, the box, the text in one byte per character when it can be) and
// unpacked one page at a time when painted or listed. Past a budget of packed bytes, pages
// go to a temporary file and are read back from it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>

#include <QImage>
#include <QRgb>
#include <QString>

#include "engine/Layout.h"

class QTemporaryFile;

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
    std::vector<FontSpec> fonts;
    std::vector<QImage> images;
    std::vector<PrimitiveSource> sources;

    // Packed bytes held in memory before further pages go to a temporary file.
    static constexpr qint64 kDefaultSpillBudget = qint64(16) << 20;

    int pageCount() const { return int(pages_.size()); }
    // The primitives of one page (0-based), in placing order.
    std::vector<Primitive> primitives(int page) const;
    // Adds a finished page. Primitives still waiting for a late value (`late` set) are held
    // whole until fillLate; the others are packed.
    void addPage(const std::vector<Primitive>& primitives);
    // Calls fill on every primitive still waiting for its late value, with its page (0-based).
    void fillLate(const std::function<void(Primitive&, int page)>& fill);
    // Packed bytes kept in memory from now on before pages spill to a temporary file (0: every
    // page spills). Throws EngineError when the temporary file cannot be written or read.
    void setSpillBudget(qint64 bytes) { spillBudget_ = bytes; }
    bool spilled() const { return bool(spill_); }

    // A plain-text listing of every page: one line per primitive with its band, item,
    // kind, position and text. Tests compare these.
    QString dump() const;
    // The texts of one page (1-based), in placing order.
    QStringList texts(int pageNumber) const;

private:
    struct StoredPage {
        QByteArray packed;        // empty when spilled
        qint64 offset = -1;       // where the packed page lies in the temporary file
        qint64 size = 0;
        int count = 0;            // primitives packed
        std::vector<std::pair<int, Primitive>> held;   // index in placing order, primitive
    };
    std::vector<StoredPage> pages_;
    qint64 heldBytes_ = 0;
    qint64 spillBudget_ = kDefaultSpillBudget;
    std::shared_ptr<QTemporaryFile> spill_;
};

}  // namespace velmar::engine
