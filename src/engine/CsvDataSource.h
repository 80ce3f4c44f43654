#pragma once
// Rows from a CSV file, for the command line and hand-made test data. The first line names
// the fields; a name may carry a type after a colon: "VALOR:money" (exact Currency, "1234.56"
// or "1.234,56"), "QTD:int", "DATA:date" (dd/MM/yyyy or yyyy-MM-dd), "PERC:number"; without
// a type the field is text. Fields are separated by ";" or "," (whichever the header line
// uses) and may be quoted with "..." ("" inside quotes is one quote). An empty field is null.

#include <memory>

#include <QString>

#include "engine/DataSource.h"

namespace velmar::engine {

// Throws EngineError naming the file and line for unreadable files and bad values.
std::unique_ptr<MemoryDataSource> readCsvFile(const QString& path);
std::unique_ptr<MemoryDataSource> readCsv(const QString& text, const QString& source);

}  // namespace velmar::engine
