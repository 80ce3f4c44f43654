#include "engine/PagePainter.h"

#include <malloc.h>

#include <array>
#include <cmath>
#include <optional>

#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QRawFont>
#include <QTextLayout>

#include "engine/EngineError.h"
#include "engine/Fonts.h"

namespace velmar::engine {

std::vector<QFont> documentFonts(const Document& doc)
{
    std::vector<QFont> fonts;
    fonts.reserve(doc.fonts.size());
    for (const FontSpec& style : doc.fonts) fonts.push_back(makeFont(style));
    return fonts;
}

namespace {

// Texts painted from glyph runs shaped once. QPainter::drawText shapes its text on every
// call, and a report paints the same names, dates and headings on page after page: here each
// (font, text) is shaped once for the painter's device and painted with drawGlyphRun, which
// places the same glyphs at the same positions. Amounts, all different, are not shaped at
// all when the font lays number characters out one after the other (no kerning between
// them): their runs are put together from the glyphs and advances of single characters.
class TextRuns {
public:
    TextRuns(const QPainter& painter, const std::vector<QFont>& fonts)
        : device_(painter.device()), fonts_(fonts), perFont_(fonts.size()), direction_(painter.layoutDirection())
    {
    }

    // The runs that paint `text` in font `font` with the left end of the baseline at (0, 0),
    // or null where drawText must paint it (kept as no runs).
    const QList<QGlyphRun>* find(int font, const QString& text)
    {
        if (!plain(text)) return nullptr;
        FontRuns& f = fontRuns(font);
        if (f.numbers == 0) prepareNumbers(f);
        if (f.numbers > 0 && isNumberText(text)) return &numberRun(f, text);
        if (auto it = f.shaped.find(text); it != f.shaped.end()) {
            if (!it->shaped) {
                it->runs = shape(f.font, text);
                it->shaped = true;
            }
            return it->runs.isEmpty() ? nullptr : &it->runs;
        }
        // A text is shaped when it comes again: the first time drawText paints it, as it
        // costs no more than shaping it here, and memos and the like come only once.
        if (size_ >= kLimit) {   // bounded: a long report's memos are mostly painted once
            for (std::optional<FontRuns>& other : perFont_)
                if (other) other->shaped.clear();
            size_ = 0;
        }
        ++size_;
        f.shaped.insert(text, Shaped());
        return nullptr;
    }

private:
    static constexpr qsizetype kLimit = 8192;   // texts; their runs take about 1 kB each

    struct Shaped {
        QList<QGlyphRun> runs;   // none: drawText paints the text
        bool shaped = false;     // false: seen once, not shaped yet
    };

    struct FontRuns {
        QFont font;   // resolved for the device, as QPainter::setFont resolves it
        QHash<QString, Shaped> shaped;
        int numbers = 0;   // 0 not yet known, 1 put together from single characters, -1 shaped
        QRawFont numberFont;
        std::array<quint32, kNumberCharCount> numberGlyphs{};
        std::array<qreal, kNumberCharCount> numberAdvances{};
        // The run of the last amount, over the two arrays below (kept until the next one).
        QList<QGlyphRun> numberRun{QGlyphRun()};
        std::vector<quint32> glyphs;
        std::vector<QPointF> positions;
    };

    // Texts a single line laid out by QTextLayout paints as drawText does. Not so: tabs and
    // line breaks (drawText and QTextLayout place them differently) and invisible format
    // characters (soft hyphens, joiners), whose glyphs drawText leaves out by attributes a
    // glyph run does not carry; empty texts paint nothing either way.
    static bool plain(const QString& text)
    {
        if (text.isEmpty()) return false;
        for (QChar c : text) {
            const char16_t u = c.unicode();
            if (u < 0x20 || (u >= 0x7f && u < 0xa0)) return false;
            if (u >= 0xad && c.category() == QChar::Other_Format) return false;
        }
        return true;
    }

    FontRuns& fontRuns(int font)
    {
        std::optional<FontRuns>& f = perFont_[size_t(font)];
        if (!f) {
            f.emplace();
            f->font = QFont(fonts_[size_t(font)], device_);
        }
        return *f;
    }

    // The glyph runs of a text laid out as drawText lays it out (in the painter's direction),
    // none where they would not paint it the same: right-to-left text, which a line of
    // unbounded width places at its far end, is left to drawText.
    QList<QGlyphRun> shape(const QFont& font, const QString& text) const
    {
        QTextLayout layout(text, font, device_);
        QTextOption option;
        option.setTextDirection(direction_);
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        if (layout.lineCount() != 1 || line.naturalTextRect().x() != 0) return {};
        // The line's glyphs stand on its baseline, one ascent below its top.
        const qreal baseline = line.ascent();
        QList<QGlyphRun> runs = line.glyphRuns();
        for (QGlyphRun& run : runs) {
            if (run.isRightToLeft()) return {};
            QList<QPointF> positions = run.positions();
            for (QPointF& p : positions) p.ry() -= baseline;
            run.setPositions(positions);
            run.setUnderline(font.underline());
        }
        return runs;
    }

    void prepareNumbers(FontRuns& f) const
    {
        f.numbers = -1;
        if (!numbersLaidOutSingly(QFontMetricsF(f.font, device_), f.numberAdvances)) return;
        for (int i = 0; i < kNumberCharCount; ++i) {
            const QList<QGlyphRun> runs = shape(f.font, QString(QChar(kNumberChars[i])));
            if (runs.size() != 1 || runs[0].glyphIndexes().size() != 1 || runs[0].positions()[0] != QPointF()) return;
            if (i == 0) f.numberFont = runs[0].rawFont();
            else if (runs[0].rawFont() != f.numberFont) return;
            f.numberGlyphs[i] = runs[0].glyphIndexes()[0];
        }
        f.numberRun[0].setRawFont(f.numberFont);
        f.numberRun[0].setUnderline(f.font.underline());
        f.numbers = 1;
    }

    const QList<QGlyphRun>& numberRun(FontRuns& f, const QString& text) const
    {
        f.glyphs.clear();
        f.positions.clear();
        qreal x = 0;
        for (QChar c : text) {
            const int i = numberCharIndex(c);
            f.glyphs.push_back(f.numberGlyphs[i]);
            f.positions.emplace_back(x, 0);
            x += f.numberAdvances[i];
        }
        f.numberRun[0].setRawData(f.glyphs.data(), f.positions.data(), int(f.glyphs.size()));
        return f.numberRun;
    }

    QPaintDevice* device_;
    const std::vector<QFont>& fonts_;
    std::vector<std::optional<FontRuns>> perFont_;
    Qt::LayoutDirection direction_;
    qsizetype size_ = 0;
};

// drawText starts a text where QFixed, the 1/64 dot grid of the text engine, puts it (it
// truncates); a glyph run's origin is put on that grid the same way, so that adding the
// glyphs' positions (on the grid too) gives exactly the points drawText paints at.
qreal onTextGrid(qreal dots)
{
    return std::trunc(dots * 64) / 64;
}

void paintPageWith(QPainter& painter, const Document& doc, int pageIndex, const std::vector<QFont>& fonts, TextRuns& runs)
{
    const double dpi = painter.device()->logicalDpiY();
    const double k = dpi / 25.4;   // device dots per millimetre
    auto px = [k](double mm) { return mm * k; };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    int currentFont = -1;
    for (const Primitive& p : doc.primitives(pageIndex)) {
        switch (p.kind) {
        case PrimitiveKind::Text:
            painter.setPen(QColor::fromRgba(p.color));
            if (const QList<QGlyphRun>* shaped = runs.find(p.font, p.text)) {
                const QPointF origin(onTextGrid(px(p.textX)), onTextGrid(px(p.baseline)));
                for (const QGlyphRun& run : *shaped) painter.drawGlyphRun(origin, run);
                break;
            }
            if (p.font != currentFont) {
                painter.setFont(fonts[p.font]);
                currentFont = p.font;
            }
            painter.drawText(QPointF(px(p.textX), px(p.baseline)), p.text);
            break;
        case PrimitiveKind::Line: {
            QPen pen(QColor::fromRgba(p.color));
            pen.setWidthF(std::max(px(p.penWidth), 1.0));
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(px(p.x), px(p.y)), QPointF(px(p.x + p.w), px(p.y + p.h)));
            break;
        }
        case PrimitiveKind::Rect: {
            const QRectF rect(px(p.x), px(p.y), px(p.w), px(p.h));
            if (qAlpha(p.fill)) painter.fillRect(rect, QColor::fromRgba(p.fill));
            if (p.penWidth > 0) {
                QPen pen(QColor::fromRgba(p.color));
                pen.setWidthF(std::max(px(p.penWidth), 1.0));
                pen.setJoinStyle(Qt::MiterJoin);
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rect);
            }
            break;
        }
        case PrimitiveKind::Image:
            painter.drawImage(QRectF(px(p.x), px(p.y), px(p.w), px(p.h)), doc.images.at(p.image));
            break;
        }
    }
    painter.restore();
}

}  // namespace

void paintPage(QPainter& painter, const Document& doc, int pageIndex)
{
    paintPage(painter, doc, pageIndex, documentFonts(doc));
}

void paintPage(QPainter& painter, const Document& doc, int pageIndex, const std::vector<QFont>& fonts)
{
    TextRuns runs(painter, fonts);
    paintPageWith(painter, doc, pageIndex, fonts, runs);
}

namespace {

// Qt's PDF engine (behind QPdfWriter and PDF printers alike) takes two 10 MB buffers to
// compress every page and frees them again. Left to itself, glibc grows the heap for them and
// gives the memory back at once, so every page costs brk calls and faults in fresh pages. While
// pages are written the heap keeps those buffers (they are hardly touched, so they add little
// resident memory); afterwards the usual limits return.
class HeapKeepsPageBuffers {
public:
    HeapKeepsPageBuffers()
    {
        mallopt(M_MMAP_THRESHOLD, kPageBuffers);
        mallopt(M_TRIM_THRESHOLD, 2 * kPageBuffers);
    }
    ~HeapKeepsPageBuffers()
    {
        mallopt(M_MMAP_THRESHOLD, kDefaultMmapThreshold);
        mallopt(M_TRIM_THRESHOLD, kDefaultTrimThreshold);
        malloc_trim(0);
    }
    HeapKeepsPageBuffers(const HeapKeepsPageBuffers&) = delete;
    HeapKeepsPageBuffers& operator=(const HeapKeepsPageBuffers&) = delete;

private:
    static constexpr int kPageBuffers = 64 << 20;
    static constexpr int kDefaultMmapThreshold = 128 * 1024;
    static constexpr int kDefaultTrimThreshold = 128 * 1024;
};

}  // namespace

void paintPages(QPainter& painter, QPagedPaintDevice& device, const Document& doc, int from, int to, int copies)
{
    const HeapKeepsPageBuffers heap;
    const std::vector<QFont> fonts = documentFonts(doc);
    TextRuns runs(painter, fonts);   // one painter and device for every page
    bool first = true;
    for (int copy = 0; copy < std::max(1, copies); ++copy)
        for (int page = from; page <= to; ++page) {
            if (!first && !device.newPage()) throw EngineError("Falha ao passar para a página seguinte na impressão");
            first = false;
            paintPageWith(painter, doc, page, fonts, runs);
        }
}

QPageLayout pageLayoutOf(const Document& doc)
{
    const PageSetup& setup = doc.page;
    const QPageSize size = setup.isLetter()
        ? QPageSize(QPageSize::Letter)
        : QPageSize(QSizeF(setup.paperWidth, setup.paperHeight), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, setup.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace velmar::engine
