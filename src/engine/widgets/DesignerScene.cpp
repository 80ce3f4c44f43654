/*
 * Draws a layout for the designer, in millimetres. DesignerScene::rebuild runs on every changed
 * signal of the model and recreates everything. Each band becomes a DesignerBandGraphic with its
 * label bar above it, stacked downward, and each item a DesignerItemGraphic child placed in band
 * coordinates. Those graphics keep a reference to the scene and read the selection, primary item,
 * current band and handle size from it when painting. The scene holds the selection as names
 * because every rebuild destroys the graphics.
 */
#include "engine/widgets/DesignerScene.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace velmar::engine {

namespace {

const QColor kSelection(0x1e, 0x64, 0xc8);
const QColor kBar(0xd8, 0xdc, 0xe2);
const QColor kBarCurrent(0xb4, 0xc8, 0xe6);
const QColor kGrid(0xe6, 0xe9, 0xee);
const QColor kOutline(0xb0, 0xb8, 0xc4);

// Draws a label the same size on the screen at any zoom (shrunk only to fit its box): the
// painter, in mm, is scaled back to screen dots.
void drawLabel(QPainter& painter, const QRectF& mmRect, const QString& text, Qt::Alignment align, bool bold = false)
{
    // The horizontal scale of the world transform is the number of screen dots per millimetre.
    const double dotsPerMm = painter.worldTransform().m11();
    if (dotsPerMm <= 0) return;
    const QRectF dots(mmRect.x() * dotsPerMm, mmRect.y() * dotsPerMm, mmRect.width() * dotsPerMm, mmRect.height() * dotsPerMm);
    // The font is 80% of the box height, at most 12 pixels. A 5 mm bar at about 3.8 dots/mm is 19
    // dots high, which gives 15 and is capped to 12. Boxes that would need under 5 pixels get no
    // label.
    const int pixels = std::min(12, int(dots.height() * 0.8));
    if (pixels < 5) return;
    painter.save();
    // Undoing the scale lets the font's pixel size and the 4-dot side insets below be plain screen
    // dots.
    painter.scale(1 / dotsPerMm, 1 / dotsPerMm);
    QFont font = painter.font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    painter.setFont(font);
    // Callers that give no vertical alignment get the text centred vertically.
    if (!(align & Qt::AlignVertical_Mask)) align |= Qt::AlignVCenter;
    painter.drawText(dots.adjusted(4, 0, -4, 0), int(align), text);
    painter.restore();
}

}  // namespace

QString bandKindLabel(BandKind kind)
{
    switch (kind) {
    case BandKind::Title: return QStringLiteral("Título");
    case BandKind::PageHeader: return QStringLiteral("Cabeçalho da página");
    case BandKind::ColumnHeader: return QStringLiteral("Cabeçalho das colunas");
    case BandKind::GroupHeader: return QStringLiteral("Cabeçalho do grupo");
    case BandKind::Detail: return QStringLiteral("Detalhe");
    case BandKind::GroupFooter: return QStringLiteral("Rodapé do grupo");
    case BandKind::Summary: return QStringLiteral("Sumário");
    case BandKind::PageFooter: return QStringLiteral("Rodapé da página");
    }
    // Reached only for a value outside the listed kinds; it gives an empty label.
    return {};
}

// ---------------------------------------------------------------------------------------

DesignerItemGraphic::DesignerItemGraphic(const Item& item, const FontSpec& defaultFont, DesignerScene& scene,
                                         QGraphicsItem* band)
    : QGraphicsItem(band), name_(item.name), type_(item.type), hidden_(!item.visible), dataSource_(item.dataSource),
      size_(item.width, item.height), scene_(scene)
{
    setPos(item.x, item.y);
    // A sub-report gets no picture; paint draws it as a labelled box instead.
    if (item.type != ItemType::SubReport) picture_ = designPicture(item, defaultFont);
}

void DesignerItemGraphic::setLiveGeometry(const QRectF& rect)
{
    // The bounding rect depends on size_, so the scene must be told before the size changes.
    prepareGeometryChange();
    setPos(rect.topLeft());
    size_ = rect.size();
}

QRectF DesignerItemGraphic::boundingRect() const
{
    const double h = scene_.handleSize();
    // Normalized because a line's size may be negative; the margin of one handle keeps the handles
    // drawn around the corners inside the repainted area.
    return QRectF(QPointF(0, 0), size_).normalized().adjusted(-h, -h, h, h);
}

QPainterPath DesignerItemGraphic::shape() const
{
    // Rules are thin: they are hit within half a handle of the line.
    const double h = type_ == ItemType::Line ? scene_.handleSize() / 2 : 0;
    QPainterPath path;
    path.addRect(QRectF(QPointF(0, 0), size_).normalized().adjusted(-h, -h, h, h));
    return path;
}

void DesignerItemGraphic::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF box = QRectF(QPointF(0, 0), size_).normalized();
    painter->save();
    // Hidden items stay visible but faded, so they can still be selected.
    if (hidden_) painter->setOpacity(0.35);
    if (type_ == ItemType::SubReport) {
        painter->fillRect(box, QColor(0xf4, 0xf6, 0xfa));
        drawLabel(*painter, box, QStringLiteral("Sub-relatório %1 (fonte: %2)").arg(name_, dataSource_),
                  Qt::AlignLeft | Qt::AlignTop);
    } else if (picture_) {
        if (!picture_->problem.isEmpty()) {
            drawLabel(*painter, box, picture_->problem, Qt::AlignLeft | Qt::AlignTop);
        } else {
            // Lines may lie on the box's edge; everything else shows within its box, as a
            // text that does not wrap stops at its right edge on the page.
            if (type_ != ItemType::Line) painter->setClipRect(box.adjusted(-0.3, -0.3, 0.3, 0.3));
            paintDesignPicture(*painter, *picture_);
            painter->setClipping(false);
        }
    }
    painter->restore();

    // The outline and handles come after restore(), so a hidden item's fading does not dim them.
    const bool selected = scene_.selection().contains(name_);
    QPen pen(selected ? kSelection : kOutline, 0);   // cosmetic: one screen dot at any zoom
    pen.setStyle(selected ? Qt::SolidLine : Qt::DotLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // Unselected lines show only their own stroke and unselected rectangles only their own border;
    // other items get a dotted outline. A selected line is redrawn from its origin to its signed
    // size.
    if (type_ == ItemType::Line) {
        if (selected) painter->drawLine(QPointF(0, 0), QPointF(size_.width(), size_.height()));
    } else if (selected || type_ != ItemType::Rect) {
        painter->drawRect(box);
    }
    if (selected && scene_.primary() == name_) {
        // Resize handles at the corners and the middle of the edges of the primary item.
        const double h = scene_.handleSize();
        // Handles are filled when a single item is selected and hollow when several are.
        painter->setBrush(scene_.selection().size() == 1 ? kSelection : Qt::white);
        const QRectF r(QPointF(0, 0), size_);
        // There are eight handles, the centre being skipped. The rect is not normalized, so a
        // rule's handles sit on its own corners, matching DesignerView::handleAt.
        for (double fx : {0.0, 0.5, 1.0})
            for (double fy : {0.0, 0.5, 1.0}) {
                if (fx == 0.5 && fy == 0.5) continue;
                const QPointF c(r.x() + r.width() * fx, r.y() + r.height() * fy);
                painter->drawRect(QRectF(c.x() - h / 2, c.y() - h / 2, h, h));
            }
    }
}

// ---------------------------------------------------------------------------------------

DesignerBandGraphic::DesignerBandGraphic(const Band& band, double width, DesignerScene& scene)
    : name_(band.name), hidden_(!band.visible), width_(width), height_(band.height), scene_(scene)
{
    // Gives e.g. "Detalhe: itens — 12,5 mm", with a Brazilian decimal comma, plus " (oculta)" for
    // a hidden band.
    label_ = QStringLiteral("%1: %2 — %3 mm%4")
                 .arg(bandKindLabel(band.kind), band.name, QLocale(QLocale::Portuguese, QLocale::Brazil).toString(band.height, 'f', 1),
                      band.visible ? QString() : QStringLiteral(" (oculta)"));
}

QRectF DesignerBandGraphic::bar() const
{
    // The bar sits kBarHeight above the strip's top, in scene coordinates.
    return QRectF(scenePos() - QPointF(0, DesignerScene::kBarHeight), QSizeF(width_, DesignerScene::kBarHeight));
}

QRectF DesignerBandGraphic::boundingRect() const
{
    // The bounding rect covers the bar (negative y) and the strip.
    return QRectF(0, -DesignerScene::kBarHeight, width_, height_ + DesignerScene::kBarHeight);
}

void DesignerBandGraphic::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const QRectF barRect(0, -DesignerScene::kBarHeight, width_, DesignerScene::kBarHeight);
    // The bar is highlighted, with a bold label, only while no item is selected, when the property
    // panel shows the band.
    const bool current = scene_.currentBand() == name_ && scene_.selection().isEmpty();
    painter->fillRect(barRect, current ? kBarCurrent : kBar);
    painter->setPen(Qt::black);
    drawLabel(*painter, barRect, label_, Qt::AlignLeft, current);

    const QRectF area(0, 0, width_, height_);
    painter->fillRect(area, hidden_ ? QColor(0xee, 0xee, 0xee) : Qt::white);
    // A line every 5 mm of the millimetre grid, when the zoom leaves room for it.
    if (option->levelOfDetailFromTransform(painter->worldTransform()) * 5 > 8) {
        // The level of detail is the dots per millimetre, so the grid is drawn once 5 mm exceed 8
        // dots.
        painter->setPen(QPen(kGrid, 0));
        for (double x = 5; x < width_; x += 5) painter->drawLine(QPointF(x, 0), QPointF(x, height_));
        for (double y = 5; y < height_; y += 5) painter->drawLine(QPointF(0, y), QPointF(width_, y));
    }
    painter->setPen(QPen(kOutline, 0));
    painter->drawLine(area.bottomLeft(), area.bottomRight());
}

// ---------------------------------------------------------------------------------------

DesignerScene::DesignerScene(DesignerModel& model, QObject* parent)
    : QGraphicsScene(parent), model_(model)
{
    setBackgroundBrush(QColor(0x8a, 0x93, 0x9e));
    // Every model change redraws the scene, and the constructor draws it once straight away.
    connect(&model_, &DesignerModel::changed, this, &DesignerScene::rebuild);
    rebuild();
}

void DesignerScene::rebuild()
{
    // clear() deletes every graphic, including any the view added, so the lists of pointers are
    // emptied right after.
    clear();
    bands_.clear();
    items_.clear();
    const Layout& layout = model_.layout();
    const double width = layout.page.bodyWidth();
    // Each band takes its bar, then its strip. With heights 20 and 10, the strips start at 5 and
    // 30 and y ends at 45, so the scene rect is (-10, -10, width+20, 65).
    double y = kBarHeight;
    for (Band* band : model_.bands()) {
        auto* strip = new DesignerBandGraphic(*band, width, *this);
        strip->setPos(0, y);
        addItem(strip);
        bands_ << strip;
        for (const Item& item : band->items) {
            // Parenting to the strip makes item positions band-relative and deletes items with
            // their band.
            auto* graphic = new DesignerItemGraphic(item, layout.defaultFont, *this, strip);
            items_.insert(item.name, graphic);
        }
        y += band->height + kBarHeight;
    }
    setSceneRect(QRectF(-10, -10, width + 20, y + 20));

    // Names that left the layout (undo of an insertion, deletion) leave the selection.
    QStringList kept;
    for (const QString& name : selection_)
        if (items_.contains(name)) kept << name;
    if (kept != selection_) {
        selection_ = kept;
        emit selectionChanged();
    }
    // If the current band is gone, the first band becomes current, or none when there are no
    // bands.
    if (!bandGraphic(currentBand_)) currentBand_ = bands_.isEmpty() ? QString() : bands_.first()->name();
}

DesignerBandGraphic* DesignerScene::bandGraphic(const QString& name) const
{
    for (DesignerBandGraphic* band : bands_)
        if (band->name() == name) return band;
    return nullptr;
}

DesignerItemGraphic* DesignerScene::itemGraphic(const QString& name) const
{
    return items_.value(name, nullptr);
}

DesignerBandGraphic* DesignerScene::bandAt(QPointF scenePos) const
{
    // Picks the last band whose bar top is at or above the point, so a point in a bar belongs to
    // the band below it. Points above the first bar fall to the first band; null results only when
    // there are no bands.
    DesignerBandGraphic* found = bands_.isEmpty() ? nullptr : bands_.first();
    for (DesignerBandGraphic* band : bands_)
        if (scenePos.y() >= band->bar().top()) found = band;
    return found;
}

DesignerItemGraphic* DesignerScene::itemAt(QPointF scenePos) const
{
    // Topmost first. Band strips are skipped by the cast, and shape() gives rules their wider hit
    // area.
    for (QGraphicsItem* item : items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder))
        if (auto* graphic = dynamic_cast<DesignerItemGraphic*>(item)) return graphic;
    return nullptr;
}

void DesignerScene::setSelection(const QStringList& names)
{
    // The comparison includes order: the same names in a new order count as a change, since the
    // first name is the primary.
    if (names == selection_) return;
    selection_ = names;
    if (!names.isEmpty()) {
        // The current band follows the primary item's band.
        const QString band = model_.bandOf(names.first());
        if (!band.isEmpty()) currentBand_ = band;
    }
    update();
    emit selectionChanged();
}

void DesignerScene::toggleSelected(const QString& name)
{
    QStringList names = selection_;
    // A name that was not selected is appended, so the primary changes only when the selection was
    // empty or the primary itself is removed.
    if (!names.removeOne(name)) names << name;
    setSelection(names);
}

void DesignerScene::setCurrentBand(const QString& band)
{
    if (band == currentBand_) return;
    // selectionChanged is emitted here too, since the property panel shows the current band when
    // nothing is selected.
    currentBand_ = band;
    update();
    emit selectionChanged();
}

void DesignerScene::setHandleSize(double mm)
{
    // handlesResized calls prepareGeometryChange, which must see the old bounding rects, so it
    // runs before handleSize_ changes.
    if (qFuzzyCompare(mm, handleSize_)) return;
    // Items' bounding boxes include their handles.
    for (DesignerItemGraphic* item : std::as_const(items_)) item->handlesResized();
    handleSize_ = mm;
    update();
}

}  // namespace velmar::engine
