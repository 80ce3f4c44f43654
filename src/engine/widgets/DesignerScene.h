#pragma once
// The designer's drawing of a layout, in millimetres: each band of the report a white strip
// as wide as the page between its margins, under a grey bar with its kind, name and height;
// each item drawn as it prints (DesignerRendering), hidden items faded. The scene is rebuilt
// from the layout after every change; it holds the selection by item names, the first one
// being the item that alignment follows and the property panel shows.

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QStringList>

#include "engine/widgets/DesignerModel.h"
#include "engine/widgets/DesignerRendering.h"

namespace velmar::engine {

class DesignerScene;

class DesignerItemGraphic : public QGraphicsItem {
public:
    DesignerItemGraphic(const Item& item, const FontSpec& defaultFont, DesignerScene& scene, QGraphicsItem* band);

    const QString& name() const { return name_; }
    ItemType itemType() const { return type_; }
    // The item's box within its band, in mm (a line's may have a negative width or height).
    QRectF geometry() const { return QRectF(pos(), size_); }
    // Shown at a new place and size while the mouse drags it; the layout changes on release.
    void setLiveGeometry(const QRectF& rect);
    // The handles' size changed: so does the box the view repaints.
    void handlesResized() { prepareGeometryChange(); }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QString name_;
    ItemType type_;
    bool hidden_;
    QString dataSource_;
    QSizeF size_;
    std::shared_ptr<const DesignPicture> picture_;
    DesignerScene& scene_;
};

class DesignerBandGraphic : public QGraphicsItem {
public:
    DesignerBandGraphic(const Band& band, double width, DesignerScene& scene);

    const QString& name() const { return name_; }
    double height() const { return height_; }
    // The band's strip in scene coordinates, and its label bar above it.
    QRectF area() const { return QRectF(scenePos(), QSizeF(width_, height_)); }
    QRectF bar() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QString name_;
    QString label_;
    bool hidden_;
    double width_;
    double height_;
    DesignerScene& scene_;
};

class DesignerScene : public QGraphicsScene {
    Q_OBJECT
public:
    static constexpr double kBarHeight = 5.0;   // mm, the label bar above each band

    explicit DesignerScene(DesignerModel& model, QObject* parent = nullptr);

    DesignerModel& model() { return model_; }

    // Draws the layout again (after every change of it).
    void rebuild();

    const QList<DesignerBandGraphic*>& bandGraphics() const { return bands_; }
    DesignerBandGraphic* bandGraphic(const QString& name) const;
    DesignerItemGraphic* itemGraphic(const QString& name) const;
    // The band whose strip or bar holds the scene point, else the nearest above it.
    DesignerBandGraphic* bandAt(QPointF scenePos) const;
    // The topmost item under a scene point (thin rules count a handle wide); null when none.
    DesignerItemGraphic* itemAt(QPointF scenePos) const;

    const QStringList& selection() const { return selection_; }
    QString primary() const { return selection_.value(0); }
    void setSelection(const QStringList& names);
    void toggleSelected(const QString& name);
    // The band the property panel shows when no item is selected.
    const QString& currentBand() const { return currentBand_; }
    void setCurrentBand(const QString& band);

    // The size of the resize handles, in mm: a few screen dots at the view's zoom.
    double handleSize() const { return handleSize_; }
    void setHandleSize(double mm);

signals:
    void selectionChanged();

private:
    DesignerModel& model_;
    QList<DesignerBandGraphic*> bands_;
    QHash<QString, DesignerItemGraphic*> items_;
    QStringList selection_;
    QString currentBand_;
    double handleSize_ = 1.5;
};

// The kinds of band as the designer names them ("Detalhe", "Cabeçalho da página", ...).
QString bandKindLabel(BandKind kind);

}  // namespace velmar::engine
