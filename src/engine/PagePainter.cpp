#include "engine/PagePainter.h"

#include <malloc.h>

#include <QPageLayout>
#include <QPagedPaintDevice>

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

void paintPage(QPainter& painter, const Document& doc, int pageIndex)
{
    paintPage(painter, doc, pageIndex, documentFonts(doc));
}

void paintPage(QPainter& painter, const Document& doc, int pageIndex, const std::vector<QFont>& fonts)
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
            if (p.font != currentFont) {
                painter.setFont(fonts[p.font]);
                currentFont = p.font;
            }
            painter.setPen(QColor::fromRgba(p.color));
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
    bool first = true;
    for (int copy = 0; copy < std::max(1, copies); ++copy)
        for (int page = from; page <= to; ++page) {
            if (!first && !device.newPage()) throw EngineError("Falha ao passar para a página seguinte na impressão");
            first = false;
            paintPage(painter, doc, page, fonts);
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
