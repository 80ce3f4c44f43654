#pragma once
// Setting up the shared database connection of the data module: the steps run before every
// connect, the connection test and the connection parameters.
//
// Before-connect steps:
//   1. the Firebird client library must answer (its master interface is reachable and, for a
//      local database file, the embedded engine can be loaded); otherwise FatalError with the
//      missing-library message;
//   2. `Ano` (default "2007") and `DLL` (read, never used to load a library: a shared file
//      must not choose the code this program runs) are read from KLAV.INI, and the database
//      account from its own file;
//   3. TestaConexao(file, "D") on "KLAV" + ano + ".FDB"; when it fails, FatalError
//      "Base de Dados do sistema não encontrada ...".
//
// Connection parameters: dialect 3; the account's user, password and role; the account's
// character set (UTF8 by default); transactions read committed + rec_version + wait
// (db::TransactionOptions::sharedConnection()), no commit retaining; blobs read whole;
// fixed-length text is not trimmed; no login prompt.

#include <QString>

#include "config/DatabaseAccount.h"
#include "config/Diretorio.h"
#include "db/Db.h"

namespace velmar {

inline const QString kDatabaseErrorTitle = QStringLiteral("Erro na Base de Dados");
// The client library named in the missing-library message.
inline const QString kClientLibrary = QStringLiteral("libfbclient.so.2");

QString missingLibraryMessage();
QString databaseNotFoundMessage(const QString& fileName);
// The database file is there but held open by another process with its own embedded engine.
QString databaseInUseMessage(const QString& fileName);

// Step 1. Throws FatalError when the client library (or, for `localFile`, the embedded
// engine) does not answer.
void checkClientLibrary(bool localFile);

db::ConnectionParams connectionParams(const QString& database, const DatabaseAccount& account);

// True when a throw-away connection opens on Diretorio(code with its first "D" turned into
// "B") + fileName; false on any error, whose text goes to `reason` when given.
bool TestaConexao(const QString& fileName, const QString& code, const DatabaseAccount& account,
                  const ProgramLocations& where = ProgramLocations::current(), QString* reason = nullptr);
// The same with the account of the program's directory; false when there is none.
bool TestaConexao(const QString& fileName, const QString& code);

// What the connection will open, worked out from the configuration without connecting.
struct PlannedConnection {
    KlavIni ini;
    Directories directories;
    QString arquivo;    // "KLAV" + ano + ".FDB"
    QString database;   // Diretorio("B") + arquivo
};
PlannedConnection planConnection(const ProgramLocations& where = ProgramLocations::current());

// Runs the before-connect steps; the parameters to attach with. Throws FatalError.
db::ConnectionParams prepareConnection(const ProgramLocations& where = ProgramLocations::current());

// The data module's connect: the before-connect steps, then attach. The connection test of
// step 3 is the attach itself, so the database is attached once; its failure raises the same
// FatalError as the test (or the missing-library one when the embedded engine is missing).
void openConnection(db::Database& database, const ProgramLocations& where = ProgramLocations::current());

}  // namespace velmar
