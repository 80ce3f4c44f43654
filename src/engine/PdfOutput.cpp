/*
 * Writes a document as a PDF by streaming a QPdfWriter straight onto the output file and painting
 * every page through paintPages, so the PDF shows the same pages as preview and print.
 */
#include "engine/PdfOutput.h"

#include <QPainter>
#include <QPdfWriter>

#include "core/OutputFile.h"
#include "engine/EngineError.h"
#include "engine/Fonts.h"
#include "engine/PagePainter.h"

namespace velmar::engine {

void writePdf(const Document& doc, const QString& path, const QString& title)
{
    // Straight to the file: a long report's PDF is not held whole in memory.
    writeOutputStream(path, [&](QIODevice& file) {
        QPdfWriter writer(&file);
        writer.setResolution(kReferenceDpi);
        writer.setPageLayout(pageLayoutOf(doc));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("VELMAR"));
        QPainter painter;
        // begin fails when the writer cannot use its device; the error names the target path.
        if (!painter.begin(&writer)) throw EngineError(QString("Não foi possível gravar o PDF \"%1\"").arg(path));
        paintPages(painter, writer, doc, 0, doc.pageCount() - 1);
        painter.end();
    });
}

}  // namespace velmar::engine
