#pragma once
// Installs or refreshes the program's stored procedures in the exercise database, once per
// release: the procedures of this release carry a marker in their description ("Última
// Atualização: " + release date), and the script runs only when the marker is missing.
//
//   DataModuleConnection shared(dm);
//   ProcedureInstaller(shared, messages).run();
//
// Steps: open a second connection of its own (same database and account as the shared
// one); create the exception ERRO when it is missing; look for the marker on the procedures
// SPX_RO_IN13%/IN14%/IN22%, and for every procedure the compiled script creates (the marked
// kinds with the marker, the others such as ROE and ROS by name; checks on the shared
// connection). When one is missing: close the shared connection, run the script on the
// second connection (read committed, rec_version, nowait) until its first failing
// statement, keep what ran, set the marker only after a whole successful run, tell the user
// the outcome, and open the shared connection again in every case.
//
// Errors of the second connection itself reach the caller as ScriptConnectionError, those of
// the checks as db::DbError; a failing script statement is only reported to the user.

#include <QString>

#include "core/Messages.h"
#include "procedures/SharedConnection.h"

namespace velmar::procedures {

class ProcedureInstaller {
public:
    enum class Outcome {
        UpToDate,    // the marker of this release was there: nothing ran
        Installed,   // the whole script ran and the marker is set
        Failed,      // a statement failed; those before it stay, no marker
    };

    // Release date of the procedure set of this program version.
    static inline const QString releaseDate = QStringLiteral("23.11.2016");
    // "Última Atualização: 23.11.2016", the description each marked procedure carries.
    static QString marker();
    static QString successMessage();
    static QString failureMessage(const QString& errorText);
    // Title of the installer's message boxes.
    static inline const QString messageTitle = QStringLiteral("VELMAR");

    ProcedureInstaller(SharedConnection& shared, Messages& messages);

    Outcome run();

private:
    bool needsInstall();
    Outcome install(db::Database& scriptDatabase);
    void setMarkers(db::Transaction& transaction);

    SharedConnection& shared_;
    Messages& messages_;
};

}  // namespace velmar::procedures
