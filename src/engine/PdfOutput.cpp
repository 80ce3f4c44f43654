#include "engine/PdfOutput.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "engine/EngineError.h"
#include "engine/Fonts.h"
#include "engine/PagePainter.h"

namespace velmar::engine {

void writePdf(const Document& doc, const QString& path, const QString& title)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EngineError(QString("Não foi possível criar o arquivo \"%1\": %2").arg(path, file.errorString()));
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
    if (!file.commit())
        throw EngineError(QString("Não foi possível gravar o arquivo \"%1\": %2").arg(path, file.errorString()));
}

}  // namespace velmar::engine
