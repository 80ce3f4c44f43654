#pragma once
// The designer's edits of a layout. The layout is the report's own (the one the layer
// prints and the template file receives), changed in place; every edit goes through the undo
// stack as the layout before and after it, so undo and redo restore whole states and can
// never drift from what was edited.
//
// Items are addressed by name (unique in a layout). The designer works on the bands of the
// report itself, group bands included; the bands inside a sub-report are kept as they are.

#include <functional>

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QUndoStack>

#include "engine/Layout.h"

namespace velmar::engine {

// Where an item of the report's bands is; valid until the next change of the layout.
struct ItemPlace {
    Band* band = nullptr;
    int index = -1;
    explicit operator bool() const { return band != nullptr; }
    Item& item() const { return band->items[size_t(index)]; }
};

enum class AlignMode { Left, HCenter, Right, Top, VCenter, Bottom, SameWidth, SameHeight };

class DesignerModel : public QObject {
    Q_OBJECT
public:
    explicit DesignerModel(Layout& layout, QObject* parent = nullptr);

    Layout& layout() { return layout_; }
    const Layout& layout() const { return layout_; }
    QUndoStack* undoStack() { return &undo_; }

    // Whether the layout changed since it was opened or last saved.
    bool isModified() const { return !undo_.isClean(); }
    // The current layout becomes the saved state.
    void markSaved();
    // Puts back the layout as it was opened or last saved, forgetting the edits since.
    void discardChanges();

    // Runs `edit` on the layout as one undoable step named `text`. Steps with the same
    // `mergeKey` (not empty) that follow each other become one (a run of arrow-key moves).
    void change(const QString& text, const std::function<void(Layout&)>& edit, const QString& mergeKey = {});

    ItemPlace find(const QString& itemName);
    // The report's bands in print order and one by name (null when none).
    std::vector<Band*> bands() { return layout_.body.bands(); }
    Band* band(const QString& name);
    // The name of the band an item stands in ("" when it is not in the report's bands).
    QString bandOf(const QString& itemName);

    // A name no item of the layout has yet: "<prefix><n>".
    QString uniqueName(const QString& prefix) const;

    // Edits, each one undoable step.
    void moveItems(const QStringList& names, double dx, double dy, const QString& mergeKey = {});
    // Puts items at new places, each in the band named (an item dragged into another band
    // leaves its own); one step.
    struct Placement {
        QString item;
        QString band;
        QPointF at;   // mm, within that band
    };
    void placeItems(const std::vector<Placement>& placements);
    void setGeometry(const QString& name, const QRectF& rect);
    // A new item of `type` at `at` (mm, within the band) with the size and content a new
    // item of its kind starts with; returns its name.
    QString addItem(ItemType type, const QString& bandName, QPointF at);
    void deleteItems(const QStringList& names);
    // Aligns the items to the first one (edges, centres, width or height).
    void align(const QStringList& names, AlignMode mode);
    // Spaces the items evenly between the outermost two, across or down.
    void distribute(const QStringList& names, Qt::Orientation orientation);
    // A property change of several items at once.
    void editItems(const QStringList& names, const QString& text, const std::function<void(Item&)>& edit);
    void editBand(const QString& bandName, const QString& text, const std::function<void(Band&)>& edit);
    void setPage(const PageSetup& page);
    // Adds an empty band of a kind the report lacks, or removes one with its items.
    void setBandPresent(BandKind kind, bool present);
    bool hasBand(BandKind kind) const;

    // What a new item of each kind is called in the designer ("Texto", "Campo", ...).
    static QString kindLabel(ItemType type);

signals:
    // The layout changed (an edit, undo or redo): the views redraw from it.
    void changed();

private:
    friend class LayoutSnapshotCommand;
    void restore(const Layout& state);

    Layout& layout_;
    Layout saved_;
    QUndoStack undo_;
};

}  // namespace velmar::engine
