#include "engine/PdfOutput.h"

#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>

#include "core/OutputFile.h"
#include "engine/EngineError.h"
#include "engine/Fonts.h"
#include "engine/PagePainter.h"

namespace velmar::engine {

void writePdf(const Document& doc, const QString& path, const QString& title)
{
    checkOutputTarget(path);
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&file);
        writer.setResolution(kReferenceDpi);
        writer.setPageLayout(pageLayoutOf(doc));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("VELMAR"));
        QPainter painter;
        if (!painter.begin(&writer)) throw EngineError(QString("Não foi possível gravar o PDF \"%1\"").arg(path));
        paintPages(painter, writer, doc, 0, doc.pageCount() - 1);
        painter.end();
    }
    file.close();
    writeOutputFile(path, file.data());
}

}  // namespace velmar::engine
