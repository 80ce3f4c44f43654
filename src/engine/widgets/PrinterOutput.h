#pragma once

#include "engine/Document.h"

class QPrinter;

namespace velmar::engine {

// Prints the document on a printer already chosen (name, pages, copies set by the caller or
// the print dialog): paper and orientation from the document, no margins of the printer's
// own, `copies` copies. Printers that cannot make copies themselves get the pages repeated.
// fromPage/toPage (1-based, 0 = all) restrict the range.
void printDocument(const Document& doc, QPrinter& printer, int copies = 1, int fromPage = 0, int toPage = 0);

}  // namespace velmar::engine
