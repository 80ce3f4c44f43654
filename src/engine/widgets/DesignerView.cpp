/*
 * Shows the designer scene and turns mouse and keys into edits of the model. A left press chooses
 * one gesture in drag_: resize from a handle of the primary item, band height from a strip's
 * bottom edge, rubber-band selection on empty space, or a move on an item. Mouse moves only change
 * scene graphics live. Release commits the gesture to DesignerModel in one call, whose change
 * rebuilds the scene. armInsertion makes the next click add an item, and arrow keys nudge or
 * resize the selection, by grid or fine steps.
 */
#include "engine/widgets/DesignerView.h"

#include <cmath>

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace velmar::engine {

namespace {
constexpr double kEps = 1e-6;
// Resizes and Shift-arrow resizes never make a box smaller than this, though lines may shrink past
// it.
constexpr double kMinSize = 0.5;        // mm: the smallest box a resize leaves
constexpr double kHandleDots = 7;       // screen dots of a resize handle
constexpr double kEdgeDots = 4;         // screen dots either side of a band's bottom edge
}

DesignerView::DesignerView(DesignerScene& scene, QWidget* parent)
    : QGraphicsView(&scene, parent), scene_(scene)
{
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setZoom(1.0);
    // setZoom clears fitWidth_, so it is set afterwards to make the first resizeEvent fit the page
    // width.
    fitWidth_ = true;
    // A change of the layout draws the scene anew: whatever a gesture had drawn is gone.
    connect(&scene_.model(), &DesignerModel::changed, this, [this] {
        drag_ = Drag::None;
        bandGuide_ = nullptr;
        rubber_ = nullptr;
    });
}

double DesignerView::dotsToMm(double dots) const
{
    // Assumes the uniform, unrotated scale that setZoom sets.
    return dots / transform().m11();
}

void DesignerView::setZoom(double zoom)
{
    zoom_ = std::clamp(zoom, 0.25, 8.0);
    fitWidth_ = false;
    // Zoom 1 maps one millimetre to its physical size: at 96 logical dpi that is about 3.78 dots.
    const double scale = zoom_ * logicalDpiX() / 25.4;
    setTransform(QTransform::fromScale(scale, scale));
    // Handles stay kHandleDots wide on screen, e.g. about 1.85 mm at 3.78 dots/mm.
    updateHandleSize();
}

void DesignerView::zoomToWidth()
{
    const double width = scene_.sceneRect().width();
    // Fits the whole scene rect, including its 10 mm margins, with 4 dots to spare.
    const double available = viewport()->width() - 4;
    if (width <= 0 || available <= 0) return;
    setZoom(available / (width * logicalDpiX() / 25.4));
    // Set after setZoom, which clears it, so later resizes keep fitting the width.
    fitWidth_ = true;
}

void DesignerView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    if (fitWidth_) zoomToWidth();
}

void DesignerView::updateHandleSize()
{
    scene_.setHandleSize(dotsToMm(kHandleDots));
}

double DesignerView::snap(double mm) const
{
    // With snapping on, the value goes to the nearest grid line; otherwise it is rounded to
    // hundredths of a millimetre (12.3456 becomes 12.35).
    return snap_ ? std::round(mm / kGrid) * kGrid : std::round(mm * 100) / 100;
}

void DesignerView::armInsertion(ItemType type)
{
    insert_ = type;
    viewport()->setCursor(Qt::CrossCursor);
}

void DesignerView::cancelInsertion()
{
    insert_.reset();
    viewport()->unsetCursor();
}

std::optional<DesignerView::Handle> DesignerView::handleAt(QPointF scenePos) const
{
    // Only the primary item shows handles, so only it can be resized.
    DesignerItemGraphic* item = scene_.itemGraphic(scene_.primary());
    if (!item) return std::nullopt;
    // A rule's box may run left or up: the handles follow the item's own corners.
    const QPointF origin = item->mapToScene(QPointF(0, 0));
    const QSizeF size = item->geometry().size();
    const double h = scene_.handleSize();
    for (int hx : {-1, 0, 1})
        for (int hy : {-1, 0, 1}) {
            if (hx == 0 && hy == 0) continue;
            // -1, 0 and 1 map to 0, 0.5 and 1 of the signed size, so a rule drawn leftward has its
            // right handle left of its origin. The hit zone is 0.75 handle either side of the
            // centre.
            const QPointF c(origin.x() + size.width() * (hx + 1) / 2.0, origin.y() + size.height() * (hy + 1) / 2.0);
            if (std::abs(scenePos.x() - c.x()) <= h * 0.75 && std::abs(scenePos.y() - c.y()) <= h * 0.75)
                return Handle{hx, hy};
        }
    return std::nullopt;
}

DesignerBandGraphic* DesignerView::bandEdgeAt(QPointF scenePos) const
{
    // The slack is kEdgeDots converted to mm, so the grab zone is the same on screen at any zoom.
    const double slack = dotsToMm(kEdgeDots);
    for (DesignerBandGraphic* band : scene_.bandGraphics())
        if (std::abs(scenePos.y() - band->area().bottom()) <= slack && scenePos.x() >= band->area().left()
            && scenePos.x() <= band->area().right())
            return band;
    return nullptr;
}

void DesignerView::updateCursor(QPointF scenePos)
{
    // While inserting, the cross cursor set by armInsertion stays.
    if (insert_) return;
    if (auto h = handleAt(scenePos)) {
        const bool diagonal = h->x != 0 && h->y != 0;
        // Equal signs mean the top-left or bottom-right corner and so the falling diagonal; mixed
        // signs mean the other diagonal.
        viewport()->setCursor(!diagonal ? (h->x != 0 ? Qt::SizeHorCursor : Qt::SizeVerCursor)
                              : (h->x == h->y ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor));
    } else if (bandEdgeAt(scenePos) && !scene_.itemAt(scenePos)) {
        // The split cursor appears only when no item covers the point, the same test
        // mousePressEvent uses before starting a band-height drag.
        viewport()->setCursor(Qt::SplitVCursor);
    } else {
        viewport()->unsetCursor();
    }
}

void DesignerView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPointF p = mapToScene(event->position().toPoint());
    pressScene_ = p;
    dragged_ = false;
    drag_ = Drag::None;
    // Ctrl or Shift toggles items in the selection and adds to a rubber band, instead of replacing
    // the selection.
    const bool adding = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);

    // The item goes at the click relative to the band's strip, snapped and clamped at zero, so a
    // click in the bar lands at y 0. Insertion mode ends even when no band was found.
    if (insert_) {
        DesignerBandGraphic* band = scene_.bandAt(p);
        if (band) {
            const QPointF local = p - band->area().topLeft();
            const QString name = scene_.model().addItem(*insert_, band->name(),
                                                        QPointF(std::max(0.0, snap(local.x())), std::max(0.0, snap(local.y()))));
            scene_.setSelection({name});
        }
        cancelInsertion();
        emit insertionDone();
        return;
    }
    // A handle wins over the item under it, but not while adding to the selection.
    if (auto h = handleAt(p); h && !adding) {
        drag_ = Drag::Resize;
        handle_ = *h;
        dragItem_ = scene_.primary();
        startRect_ = scene_.itemGraphic(dragItem_)->geometry();
        return;
    }
    DesignerItemGraphic* item = scene_.itemAt(p);
    if (!item) {
        // A band edge is taken only where no item lies, so items on the edge stay grabbable.
        if (DesignerBandGraphic* edge = bandEdgeAt(p); edge && !adding) {
            drag_ = Drag::BandHeight;
            dragBand_ = edge->name();
            scene_.setSelection({});
            scene_.setCurrentBand(dragBand_);
            bandGuide_ = scene_.addLine(QLineF(edge->area().bottomLeft(), edge->area().bottomRight()),
                                        QPen(QColor(0x1e, 0x64, 0xc8), 0, Qt::DashLine));
            return;
        }
        drag_ = Drag::Rubber;
        // When adding, the rubber band extends the current selection; otherwise it replaces it,
        // and the press also selects the band under the pointer.
        rubberBase_ = adding ? scene_.selection() : QStringList();
        if (!adding) {
            scene_.setSelection({});
            if (DesignerBandGraphic* band = scene_.bandAt(p)) scene_.setCurrentBand(band->name());
        }
        return;
    }
    // If the toggle removed the item, no move starts.
    if (adding) {
        scene_.toggleSelected(item->name());
        if (!scene_.selection().contains(item->name())) return;
    } else if (!scene_.selection().contains(item->name())) {
        // Clicking an item already selected keeps the whole selection, so several items can be
        // dragged; the release narrows it when nothing moved.
        scene_.setSelection({item->name()});
    }
    drag_ = Drag::Move;
    dragItem_ = item->name();
    // Start positions are band-relative, for every selected item that has a graphic.
    startPos_.clear();
    for (const QString& name : scene_.selection())
        if (DesignerItemGraphic* g = scene_.itemGraphic(name)) startPos_.insert(name, g->pos());
}

void DesignerView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = mapToScene(event->position().toPoint());
    // The pointer's position is reported on every move, relative to its band's strip, with a
    // button held or not.
    if (DesignerBandGraphic* band = scene_.bandAt(p)) emit pointerAt(band->name(), p - band->area().topLeft());
    if (drag_ == Drag::None || !(event->buttons() & Qt::LeftButton)) {
        updateCursor(p);
        QGraphicsView::mouseMoveEvent(event);
        return;
    }
    const QPointF delta = p - pressScene_;
    // The pointer must move 3 dots from the press before a gesture changes anything; once past
    // that, dragged_ stays set.
    if (!dragged_ && QLineF(mapFromScene(pressScene_), event->position()).length() < 3) return;
    dragged_ = true;

    switch (drag_) {
    case Drag::Move: {
        // The grabbed item lands on the grid; the others keep their distance to it, and
        // nothing leaves the band's left or top edge.
        const QPointF start = startPos_.value(dragItem_);
        // The offset comes from snapping the grabbed item, so the group moves rigidly and only
        // that one lands on the grid.
        double dx = snap(start.x() + delta.x()) - start.x();
        double dy = snap(start.y() + delta.y()) - start.y();
        // Raising the offset to -x of each item stops the leftmost or topmost one at 0. An item at
        // x 2 lets the group move left at most 2 mm.
        for (const QPointF& s : std::as_const(startPos_)) {
            dx = std::max(dx, -s.x());
            dy = std::max(dy, -s.y());
        }
        for (auto it = startPos_.cbegin(); it != startPos_.cend(); ++it)
            if (DesignerItemGraphic* g = scene_.itemGraphic(it.key())) g->setPos(it.value() + QPointF(dx, dy));
        break;
    }
    case Drag::Resize: {
        DesignerItemGraphic* g = scene_.itemGraphic(dragItem_);
        if (!g) break;
        double left = startRect_.left(), top = startRect_.top();
        double right = startRect_.right(), bottom = startRect_.bottom();
        // Only the edges of the grabbed handle move, each one snapped as an absolute position.
        if (handle_.x < 0) left = snap(left + delta.x());
        if (handle_.x > 0) right = snap(right + delta.x());
        if (handle_.y < 0) top = snap(top + delta.y());
        if (handle_.y > 0) bottom = snap(bottom + delta.y());
        // Only boxes are held at kMinSize; a line's edges may cross, turning its size negative.
        if (g->itemType() != ItemType::Line) {
            // Boxes keep a size; a rule may turn to any direction.
            if (handle_.x < 0) left = std::min(left, right - kMinSize);
            if (handle_.x > 0) right = std::max(right, left + kMinSize);
            if (handle_.y < 0) top = std::min(top, bottom - kMinSize);
            if (handle_.y > 0) bottom = std::max(bottom, top + kMinSize);
        }
        // Built from two points rather than normalized, so a line keeps its direction as a
        // negative width or height.
        g->setLiveGeometry(QRectF(QPointF(left, top), QPointF(right, bottom)));
        break;
    }
    case Drag::BandHeight: {
        DesignerBandGraphic* band = scene_.bandGraphic(dragBand_);
        if (!band || !bandGuide_) break;
        // The height is the pointer's snapped distance below the strip's top, never negative; only
        // the guide moves until release.
        const double height = std::max(0.0, snap(p.y() - band->area().top()));
        const double y = band->area().top() + height;
        bandGuide_->setLine(QLineF(band->area().left(), y, band->area().right(), y));
        break;
    }
    case Drag::Rubber: {
        const QRectF rect = QRectF(pressScene_, p).normalized();
        if (!rubber_) rubber_ = scene_.addRect(rect, QPen(QColor(0x1e, 0x64, 0xc8), 0, Qt::DashLine), QColor(0x1e, 0x64, 0xc8, 30));
        rubber_->setRect(rect);
        break;
    }
    case Drag::None:
        break;
    }
}

void DesignerView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || drag_ == Drag::None) {
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    // drag_ is cleared before any model call, since those calls rebuild the scene.
    const Drag drag = std::exchange(drag_, Drag::None);
    const QPointF p = mapToScene(event->position().toPoint());
    DesignerModel& model = scene_.model();
    switch (drag) {
    case Drag::Move: {
        // With Ctrl or Shift the toggle made on press stands.
        if (!dragged_) {
            // A plain click inside a selection of several picks that one item.
            if (!(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)))
                scene_.setSelection({dragItem_});
            break;
        }
        DesignerItemGraphic* g = scene_.itemGraphic(dragItem_);
        if (!g) break;
        DesignerBandGraphic* target = scene_.bandAt(p);
        // Released over the item's own band: one moveItems call applies the grabbed item's live
        // offset to all the items. bandAt falls back to the first band, so a null target means
        // there are no bands.
        if (!target || target->name() == model.bandOf(dragItem_)) {
            const QPointF moved = g->pos() - startPos_.value(dragItem_);
            model.moveItems(startPos_.keys(), moved.x(), moved.y());
            break;
        }
        // Dropped on another band: the items go into it where they were let go, the grabbed
        // one on the grid, none above the band's top.
        const double top = target->area().top();
        // dy snaps the grabbed item's height below the new band's top. The loop then raises it so
        // no item starts above that top; x keeps its band-relative value.
        double dy = snap(g->scenePos().y() - top) - (g->scenePos().y() - top);
        for (auto it = startPos_.cbegin(); it != startPos_.cend(); ++it)
            if (DesignerItemGraphic* other = scene_.itemGraphic(it.key()))
                dy = std::max(dy, top - other->scenePos().y());
        std::vector<DesignerModel::Placement> placements;
        for (auto it = startPos_.cbegin(); it != startPos_.cend(); ++it)
            if (DesignerItemGraphic* other = scene_.itemGraphic(it.key()))
                placements.push_back({it.key(), target->name(), QPointF(other->pos().x(), other->scenePos().y() - top + dy)});
        // All items are placed in one call, so the move is a single change.
        model.placeItems(placements);
        break;
    }
    case Drag::Resize:
        // A click on a handle without dragging changes nothing; otherwise the live geometry,
        // possibly negative for a line, is stored.
        if (DesignerItemGraphic* g = scene_.itemGraphic(dragItem_); g && dragged_) model.setGeometry(dragItem_, g->geometry());
        break;
    case Drag::BandHeight: {
        DesignerBandGraphic* band = scene_.bandGraphic(dragBand_);
        const double height = band ? std::max(0.0, snap(p.y() - band->area().top())) : 0;
        // The guide is deleted before editBand, whose change rebuilds the scene.
        delete std::exchange(bandGuide_, nullptr);
        // Only a height that really differs is written.
        if (band && dragged_ && std::abs(height - band->height()) > kEps)
            model.editBand(dragBand_, tr("Altura da banda"), [height](Band& b) { b.height = height; });
        break;
    }
    case Drag::Rubber: {
        // Without movement no rectangle exists, so the selection becomes the base: empty after a
        // plain click, unchanged after Ctrl or Shift.
        QStringList names = rubberBase_;
        if (rubber_) {
            const QRectF rect = rubber_->rect();
            delete std::exchange(rubber_, nullptr);
            // An item is taken as soon as the rectangle touches its normalized box; names already
            // present are not repeated.
            for (DesignerBandGraphic* band : scene_.bandGraphics())
                for (QGraphicsItem* child : band->childItems())
                    if (auto* g = dynamic_cast<DesignerItemGraphic*>(child);
                        g && rect.intersects(g->mapRectToScene(QRectF(QPointF(0, 0), g->geometry().size()).normalized()))
                        && !names.contains(g->name()))
                        names << g->name();
        }
        scene_.setSelection(names);
        break;
    }
    case Drag::None:
        break;
    }
}

void DesignerView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The double click first acts as a press, selecting what lies under the pointer, and then asks
    // for the editor if anything is selected.
    mousePressEvent(event);
    if (!scene_.selection().isEmpty()) emit editRequested();
}

void DesignerView::nudge(double dx, double dy, bool resize)
{
    const QStringList names = scene_.selection();
    if (names.isEmpty()) return;
    DesignerModel& model = scene_.model();
    const ItemPlace primary = model.find(names.first());
    if (!primary) return;
    const Item& ref = primary.item();
    // With snapping a step goes to the next grid line in its direction.
    auto step = [&](double from, double d) {
        // With grid g and from = 2.3g, a right step goes to 3g (+0.7g) and a left one to 2g
        // (-0.3g). kEps makes a value already on 2g step to a neighbour instead of staying. Steps
        // under one grid (Ctrl's 0.1) pass unchanged.
        if (d == 0) return 0.0;
        if (!snap_ || std::abs(d) < kGrid) return d;
        const double onGrid = d > 0 ? std::floor(from / kGrid + kEps) * kGrid + kGrid
                                    : std::ceil(from / kGrid - kEps) * kGrid - kGrid;
        return onGrid - from;
    };
    // The key names the kind of step and the selected names, and moveItems receives it with the
    // move.
    const QString key = QStringLiteral("%1:%2").arg(resize ? "size" : "move", names.join('\n'));
    if (resize) {
        // The step is computed from the primary's size and the same amount applied to every
        // selected item.
        const double w = step(ref.width, dx), h = step(ref.height, dy);
        model.editItems(names, tr("Redimensionar"), [&](Item& item) {
            // Lines may shrink through zero to a negative size, while boxes stop at kMinSize.
            item.width = item.type == ItemType::Line ? item.width + w : std::max(kMinSize, item.width + w);
            item.height = item.type == ItemType::Line ? item.height + h : std::max(kMinSize, item.height + h);
        });
        return;
    }
    double mx = step(ref.x, dx), my = step(ref.y, dy);
    for (const QString& name : names)
        if (ItemPlace place = model.find(name)) {
            // The offset is raised so no selected item goes left of or above its band's edge.
            mx = std::max(mx, -place.item().x);
            my = std::max(my, -place.item().y);
        }
    model.moveItems(names, mx, my, key);
}

void DesignerView::keyPressEvent(QKeyEvent* event)
{
    // Ctrl makes arrow steps 0.1 mm instead of one grid; Shift resizes instead of moving.
    const bool fine = event->modifiers() & Qt::ControlModifier;
    const bool resize = event->modifiers() & Qt::ShiftModifier;
    const double d = fine ? 0.1 : kGrid;
    switch (event->key()) {
    case Qt::Key_Escape:
        if (insert_) {
            cancelInsertion();
            emit insertionDone();
            return;
        }
        event->ignore();   // the window asks before closing
        return;
    case Qt::Key_Delete:
        scene_.model().deleteItems(scene_.selection());
        return;
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
        // Without a selection the arrows go to QGraphicsView, which scrolls.
        if (scene_.selection().isEmpty()) break;
        nudge(event->key() == Qt::Key_Left ? -d : event->key() == Qt::Key_Right ? d : 0,
              event->key() == Qt::Key_Up ? -d : event->key() == Qt::Key_Down ? d : 0, resize);
        return;
    default:
        break;
    }
    QGraphicsView::keyPressEvent(event);
}

}  // namespace velmar::engine
