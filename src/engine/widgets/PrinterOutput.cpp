/*
 * Sends a laid-out document to a printer that has already been chosen. The page layout comes from
 * the document, and the copies are either made by the printer or painted again by paintPages. An
 * optional 1-based page range is turned into 0-based indices.
 */
#include "engine/widgets/PrinterOutput.h"

#include <QPainter>
#include <QPrinter>

#include "engine/EngineError.h"
#include "engine/PagePainter.h"

namespace velmar::engine {

void printDocument(const Document& doc, QPrinter& printer, int copies, int fromPage, int toPage)
{
    if (doc.pageCount() == 0) return;
    copies = std::max(1, copies);
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(doc));
    printer.setCopyCount(copies);
    // When the printer (or its driver) makes the copies, the pages are sent once.
    const int paintedCopies = printer.supportsMultipleCopies() ? 1 : copies;
    // A value of 0 or less means the whole range, and a page past the end is clamped; for example,
    // fromPage 9 of 4 pages gives index 3.
    const int from = fromPage > 0 ? std::min(fromPage, doc.pageCount()) - 1 : 0;
    const int to = toPage > 0 ? std::min(toPage, doc.pageCount()) - 1 : doc.pageCount() - 1;
    QPainter painter;
    if (!painter.begin(&printer))
        throw EngineError(QString("Não foi possível iniciar a impressão em \"%1\"").arg(printer.printerName()));
    // The last index passed is never below the first, so a reversed range passes `from` as both
    // ends.
    paintPages(painter, printer, doc, from, std::max(from, to), paintedCopies);
    painter.end();
}

}  // namespace velmar::engine
