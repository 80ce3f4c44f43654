#pragma once
// Paints laid-out pages. Every output (preview, printer, PDF) goes through paintPage, so
// they all show the same page list.

#include <vector>

#include <QFont>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include "engine/Document.h"

namespace velmar::engine {

// The fonts of a document, built once and used for all its pages.
std::vector<QFont> documentFonts(const Document& doc);

// Paints one page (0-based) with the painter's origin at the page's top left corner, at the
// resolution of the painter's device (fonts are sized by the device's dpi). Texts are painted
// from glyph runs shaped for that device, exactly where drawText would put them.
void paintPage(QPainter& painter, const Document& doc, int page);
void paintPage(QPainter& painter, const Document& doc, int page, const std::vector<QFont>& fonts);

// Paints pages [from, to] (0-based) on an opened painter, one device page each; copies > 1
// repeats the whole range (collated) for devices that cannot make copies themselves. A text
// is shaped once for all the pages (a bounded number of texts is kept).
void paintPages(QPainter& painter, QPagedPaintDevice& device, const Document& doc, int from, int to, int copies = 1);

// The QPageLayout of a document: its paper (Letter when it is), orientation and no margins
// (the layout places everything from the paper's corner).
QPageLayout pageLayoutOf(const Document& doc);

}  // namespace velmar::engine
