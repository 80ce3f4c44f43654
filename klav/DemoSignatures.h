#pragma once
// The signature document of a demo or test exercise, built from its client record and
// entities and written into its document store.

#include <QString>

#include "db/Db.h"

namespace velmar {

// The demo exercise's document: for every entity of TABEMPRESA, the left signature is the
// entity's expense authoriser (or the client record's left signatory when the entity names
// none), the centre one the client record's centre signatory, the right one unused.
void writeDemoSignatures(db::Database& database, const QString& dataDir = {});


}  // namespace velmar
