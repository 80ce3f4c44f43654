#pragma once

#include <QString>

#include "engine/Document.h"

namespace velmar::engine {

// Writes the laid-out report as a one-sheet .xlsx workbook: one row per printed line (heading
// lines, column headings, detail rows, group and report totals, observation, signatures), the
// columns of the detail band as the sheet's columns. Amounts become numbers with the format
// "#,##0.00" whose value is the printed one to the cent, dates become dates, everything else
// stays text; the page headings and the column headings are written once, page numbers not
// at all. Landscape reports get landscape print settings. The file is replaced only when
// complete; failure throws EngineError naming the file.
void writeXlsx(const Document& doc, const QString& path, const QString& title = {});

// The value a printed amount stands for, as decimal text with a point ("-1234.56"), or an
// empty string when `text` is not a printed amount ("1.234,56", "-0,50", "12,5%", "7").
QString printedAmount(const QString& text);

}  // namespace velmar::engine
