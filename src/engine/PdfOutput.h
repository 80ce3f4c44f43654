#pragma once

#include <QString>

#include "engine/Document.h"

namespace velmar::engine {

// Writes the document as a PDF: its paper and orientation, selectable text, the fonts
// embedded. The file is replaced atomically; failure throws EngineError naming the file.
void writePdf(const Document& doc, const QString& path, const QString& title = {});

}  // namespace velmar::engine
