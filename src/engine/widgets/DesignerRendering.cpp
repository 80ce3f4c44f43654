/*
 * Produces the pictures the designer draws for single items: each item is laid out alone on a
 * small page by the layout pass, and the resulting document is painted in millimetres. designText
 * gives what an item shows in design, turning data items into readable placeholders; layOutAlone
 * builds a one-band layout around a copy of the item; designPicture caches the results under a key
 * of everything that changes the look, so moving or renaming an item reuses its picture;
 * paintDesignPicture draws the first page shifted by the item's origin.
 */
#include "engine/widgets/DesignerRendering.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QHash>
#include <QIODevice>
#include <QPaintDevice>

#include "core/Clock.h"
#include "engine/EngineError.h"
#include "engine/LayoutPass.h"
#include "engine/PagePainter.h"

namespace velmar::engine {

// A Field on "total" gives "[total]", a Sum on it "Soma de [total]", a Count with no field
// "Contagem" and a Code variable its own name in brackets; every other type, and any other calc,
// shows its text.
QString designText(const Item& item)
{
    auto bracket = [](const QString& field) { return QStringLiteral("[%1]").arg(field); };
    switch (item.type) {
    case ItemType::Field:
        return bracket(item.field);
    case ItemType::Memo:
        return item.field.isEmpty() ? item.text : bracket(item.field);
    case ItemType::Variable:
        switch (item.calc) {
        case Calc::Sum: return QStringLiteral("Soma de %1").arg(bracket(item.field));
        case Calc::Count: return item.field.isEmpty() ? QStringLiteral("Contagem") : QStringLiteral("Contagem de %1").arg(bracket(item.field));
        case Calc::Code: return bracket(item.name);
        }
        break;
    default:
        break;
    }
    return item.text;
}

namespace {

// Everything that changes how an item looks, and nothing else (not its place or name).
QByteArray contentKey(const Item& item, const FontSpec& defaultFont)
{
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    auto font = [&](const FontSpec& f) { out << f.family << f.size << f.bold << f.italic << f.underline; };
    // The default font is part of the key because the picture is laid out with it as the layout's
    // default font.
    out << int(item.type) << item.width << item.height << designText(item);
    font(item.font);
    font(defaultFont);
    // The embedded image enters as its MD5 hash, keeping keys short while a new picture still
    // gives a new key.
    out << int(item.align) << int(item.valign) << item.color << item.text << item.format << item.blankWhenZero
        << item.wordWrap << int(item.system) << item.penWidth << item.fill << item.imageSource << item.keepAspect
        << QCryptographicHash::hash(item.imageData, QCryptographicHash::Md5);
    return key;
}

DesignPicture layOutAlone(const Item& item, const FontSpec& defaultFont)
{
    DesignPicture picture;
    // A line may run left or up from its origin; the page holds it whole.
    picture.origin = QPointF(std::max(0.0, -item.width), std::max(0.0, -item.height));
    const double w = std::abs(item.width), h = std::abs(item.height);

    Item alone = item;
    alone.name = QStringLiteral("item");
    alone.x = picture.origin.x();
    alone.y = picture.origin.y();
    alone.visible = true;
    alone.canGrow = false;
    // Data items become plain text (a memo stays a memo) showing their design placeholder, with
    // the field cleared so the pass reads no data for them.
    if (item.type == ItemType::Field || item.type == ItemType::Variable
        || (item.type == ItemType::Memo && !item.field.isEmpty())) {
        alone.type = item.type == ItemType::Memo ? ItemType::Memo : ItemType::Text;
        alone.text = designText(item);
        alone.field.clear();
    }

    Layout layout;
    layout.name = QStringLiteral("designer");
    layout.defaultFont = defaultFont;
    layout.page.margins = Margins{0, 0, 0, 0};
    layout.page.paperWidth = w + 2;
    layout.page.paperHeight = h + 12;
    Band band;
    band.kind = BandKind::Title;
    band.name = QStringLiteral("band");
    band.height = h + 1;   // a band of no height would drop a rule lying on its top edge
    band.canGrow = false;
    band.items.push_back(std::move(alone));
    layout.body.title = std::move(band);

    // The layout pass runs against an empty memory source.
    MemoryDataSource none;
    RenderOptions options;
    options.now = Clock::now();
    try {
        picture.document = layOut(layout, DataSources(&none), {}, options);
    } catch (const EngineError& e) {
        picture.problem = e.message();
    }
    return picture;
}

}  // namespace

std::shared_ptr<const DesignPicture> designPicture(const Item& item, const FontSpec& defaultFont)
{
    // The designer runs on the window thread only.
    static QHash<QByteArray, std::shared_ptr<const DesignPicture>> cache;
    const QByteArray key = contentKey(item, defaultFont);
    if (auto it = cache.constFind(key); it != cache.cend()) return *it;
    // Past 4000 entries the whole cache is emptied rather than trimmed.
    if (cache.size() > 4000) cache.clear();
    auto picture = std::make_shared<const DesignPicture>(layOutAlone(item, defaultFont));
    cache.insert(key, picture);
    return picture;
}

void paintDesignPicture(QPainter& painter, const DesignPicture& picture)
{
    // A document with no page draws nothing.
    if (picture.document.pageCount() == 0) return;
    // The page painter works in the device's dots; scaling back by dots per millimetre
    // leaves the painter in millimetres, whatever the screen.
    const double dotsPerMm = painter.device()->logicalDpiY() / 25.4;
    painter.save();
    // The translation comes before the scale, so the origin is shifted in millimetres and the
    // item's own corner lands at the painter's origin.
    painter.translate(-picture.origin);
    painter.scale(1 / dotsPerMm, 1 / dotsPerMm);
    paintPage(painter, picture.document, 0);
    painter.restore();
}

}  // namespace velmar::engine
