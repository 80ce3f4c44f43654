#pragma once
// The councillors' subsidies of a demo exercise: "VEREADOR_RO.XML" in its data directory, as
// the councillors' screen saves it.

#include <QString>

namespace velmar::klav {

// A few councillors over several months of `year` and of the year before, amounts saved as
// the screen's Confirm saves them. Returns the number of rows; DataError when the file
// cannot be written.
int writeDemoCouncillors(const QString& dataDirectory, int year);

}  // namespace velmar::klav
