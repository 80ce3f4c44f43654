#pragma once
// How an item looks in the designer. Each item is laid out by the layout pass on its own and
// painted by the page painter, so its font, alignment, cut-off, border, fill and picture are
// what the printed page shows. Only what has no value without data is replaced: a field
// shows its field name in brackets, a variable what it adds up or counts.

#include <memory>

#include <QPainter>
#include <QString>

#include "engine/Document.h"
#include "engine/Layout.h"

namespace velmar::engine {

struct DesignPicture {
    Document document;       // one page holding the item alone
    QPointF origin;          // where the item's top left corner is on that page (mm)
    QString problem;         // why it could not be laid out (a missing picture), "" when it was
};

// The text a textual item shows in the designer ("[CREDOR]", "Soma de [VALOR]", or its text).
QString designText(const Item& item);

// The picture of an item, laid out with the layout's default font. Pictures are kept by
// the item's content, so moving an item or redrawing the view lays nothing out again.
std::shared_ptr<const DesignPicture> designPicture(const Item& item, const FontSpec& defaultFont);

// Paints a picture with the painter in millimetres and its origin at the item's top left.
void paintDesignPicture(QPainter& painter, const DesignPicture& picture);

}  // namespace velmar::engine
