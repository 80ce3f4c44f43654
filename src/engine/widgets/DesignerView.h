#pragma once
// The designer's working surface: selects, moves and resizes items with the mouse and the
// keyboard, resizes bands by their bottom edge, places new items. Positions snap to a
// millimetre grid unless snapping is off; every finished gesture is one undoable change.
//
// Mouse: a click selects an item (Ctrl or Shift adds or removes it), a drag on the selection
// moves it (into another band when dropped on one), a drag on a handle of the first selected item resizes it, a drag on empty paper
// selects the items it encloses, a drag on a band's bottom edge changes the band's height.
// Keys: arrows move the selection by a millimetre (Ctrl: a tenth), Shift+arrows resize it,
// Delete removes it, Esc cancels placing an item.

#include <optional>

#include <QGraphicsView>

#include "engine/widgets/DesignerScene.h"

class QGraphicsLineItem;
class QGraphicsRectItem;

namespace velmar::engine {

class DesignerView : public QGraphicsView {
    Q_OBJECT
public:
    DesignerView(DesignerScene& scene, QWidget* parent = nullptr);

    DesignerScene& designerScene() { return scene_; }

    // Zoom 1.0 shows the paper at its real size.
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    void zoomToWidth();

    bool snapping() const { return snap_; }
    void setSnapping(bool on) { snap_ = on; }
    static constexpr double kGrid = 1.0;   // mm

    // The next click in a band places a new item of this kind there.
    void armInsertion(ItemType type);
    std::optional<ItemType> armedInsertion() const { return insert_; }
    void cancelInsertion();

    // Moves the selection by (dx, dy) mm as the arrow keys do, keeping it on the paper.
    void nudge(double dx, double dy, bool resize);

signals:
    // The mouse is at this point of a band (mm), for the status bar.
    void pointerAt(const QString& band, QPointF mm);
    void insertionDone();
    // A double click on an item: its text is to be edited.
    void editRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Drag { None, Move, Resize, BandHeight, Rubber };
    // Which edges a resize handle moves: -1 the left/top edge, 1 the right/bottom, 0 neither.
    struct Handle { int x = 0, y = 0; };

    double snap(double mm) const;
    std::optional<Handle> handleAt(QPointF scenePos) const;
    DesignerBandGraphic* bandEdgeAt(QPointF scenePos) const;
    double dotsToMm(double dots) const;
    void updateHandleSize();
    void updateCursor(QPointF scenePos);

    DesignerScene& scene_;
    double zoom_ = 1.0;
    bool fitWidth_ = true;
    bool snap_ = true;
    std::optional<ItemType> insert_;

    Drag drag_ = Drag::None;
    QPointF pressScene_;
    bool dragged_ = false;
    QString dragItem_;                          // Move: the item grabbed; Resize: the one resized
    QHash<QString, QPointF> startPos_;          // Move: where each selected item started
    QRectF startRect_;                          // Resize: the item's box at the press
    Handle handle_;
    QString dragBand_;                          // BandHeight
    QGraphicsLineItem* bandGuide_ = nullptr;
    QGraphicsRectItem* rubber_ = nullptr;
    QStringList rubberBase_;                    // Rubber with Ctrl: the selection it adds to
};

}  // namespace velmar::engine
