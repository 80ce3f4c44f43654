#include "procedures/ProcedureInstaller.h"

#include <exception>

#include "procedures/ScriptConnectionError.h"
#include "db/ScriptRunner.h"
#include "procedures/ProcedureScript.h"

namespace velmar::procedures {

namespace {

// The procedures that carry the marker.
const QString kMarkedProcedures = QStringLiteral(
    "(RDB$PROCEDURE_NAME LIKE 'SPX_RO_IN13%' OR RDB$PROCEDURE_NAME LIKE 'SPX_RO_IN14%'"
    " OR RDB$PROCEDURE_NAME LIKE 'SPX_RO_IN22%')");

// Whether `name` is one of the procedures that carry the marker.
bool carriesMarker(const QString& name)
{
    return name.startsWith(QLatin1String("SPX_RO_IN13")) || name.startsWith(QLatin1String("SPX_RO_IN14"))
        || name.startsWith(QLatin1String("SPX_RO_IN22"));
}

// The column NAME of every row of `sql`.
QStringList namesOf(db::Transaction& transaction, const QString& sql, const std::vector<db::Value>& params = {})
{
    db::Statement statement(transaction, sql);
    statement.bindAll(params);
    QStringList list;
    for (statement.execute(); statement.next();)
        list << statement.text(QStringLiteral("NAME"));
    return list;
}

bool hasRow(db::Transaction& transaction, const QString& sql, const std::vector<db::Value>& params = {})
{
    db::Statement statement(transaction, sql);
    statement.bindAll(params);
    statement.execute();
    return statement.next();
}

QString quotedText(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

QString quotedIdentifier(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Runs `action` on the installer's own connection; its database errors become
// ScriptConnectionError, so the error presentation tells them apart.
template <class F>
auto onScriptConnection(F&& action)
{
    try {
        return action();
    } catch (const ScriptConnectionError&) {
        throw;
    } catch (const db::DbError& e) {
        throw ScriptConnectionError(e);
    }
}

}  // namespace

QString ProcedureInstaller::marker()
{
    return QStringLiteral("Última Atualização: ") + releaseDate;
}

QString ProcedureInstaller::successMessage()
{
    return QStringLiteral("Atualização das Procedures Realizada com Sucesso!\rData das Procedures: ") + releaseDate;
}

QString ProcedureInstaller::failureMessage(const QString& errorText)
{
    return QStringLiteral("O seguinte erro ocorreu:") + errorText;
}

ProcedureInstaller::ProcedureInstaller(SharedConnection& shared, Messages& messages)
    : shared_(shared), messages_(messages)
{
}

bool ProcedureInstaller::needsInstall()
{
    db::Transaction transaction(shared_.database());
    const QString exceptionThere =
        QStringLiteral("SELECT RDB$EXCEPTION_NAME FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'ERRO'");
    if (!hasRow(transaction, exceptionThere)) {
        try {
            transaction.execute(QStringLiteral("CREATE EXCEPTION ERRO ''"));
            transaction.commit();
        } catch (const db::DbError&) {
            // Another workstation starting at the same time may have created it first.
            if (transaction.isActive()) transaction.rollback();
            transaction.start();
            if (!hasRow(transaction, exceptionThere)) throw;
            transaction.commit();
        }
        transaction.start();
    }
    const QStringList marked = namesOf(transaction,
        QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) AS NAME FROM RDB$PROCEDURES WHERE ") + kMarkedProcedures +
            QStringLiteral(" AND RDB$DESCRIPTION = ?"),
        {marker()});
    const QStringList present = namesOf(transaction,
        QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) AS NAME FROM RDB$PROCEDURES"));
    transaction.commit();

    // No procedure with this release's marker: never installed, or by another release.
    bool install = marked.isEmpty();
    // Every procedure of this build's script must be there, a marked kind with the marker, so
    // a database marked by an earlier build of the same release gets the procedures added
    // since. SPX_RO_IN13_TC38_ENT, the last of the complete set, is looked for this way once
    // the script creates it.
    for (const QString& name : procedureNames(procedureScript())) {
        if (!(carriesMarker(name) ? marked : present).contains(name))
            install = true;
    }
    return install;
}

// Firebird refuses writes to its catalogue tables, so the marker is set with COMMENT ON,
// procedure by procedure, once the script's procedures are committed and visible. All or
// none: a failure rolls back the markers already set.
void ProcedureInstaller::setMarkers(db::Transaction& transaction)
{
    try {
        const QStringList names = namesOf(transaction,
            QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) AS NAME FROM RDB$PROCEDURES WHERE ") + kMarkedProcedures +
                QStringLiteral(" ORDER BY RDB$PROCEDURE_NAME"));
        const QString comment = quotedText(marker());
        for (const QString& name : names)
            transaction.execute(QStringLiteral("COMMENT ON PROCEDURE %1 IS %2").arg(quotedIdentifier(name), comment));
        transaction.commit();
    } catch (...) {
        if (transaction.isActive())
            transaction.rollback();
        throw;
    }
}

ProcedureInstaller::Outcome ProcedureInstaller::install(db::Database& scriptDatabase)
{
    db::Transaction transaction = onScriptConnection(
        [&] { return db::Transaction(scriptDatabase, db::TransactionOptions::installer()); });
    Outcome outcome;
    try {
        {
            // Loaded only for this run, and released with it.
            const QString script = procedureScript();
            db::ScriptRunner(transaction).run(script);
        }
        if (!transaction.isActive())
            transaction.start();
        setMarkers(transaction);
        messages_.notice(messageTitle, successMessage());
        outcome = Outcome::Installed;
    } catch (const db::DbError& e) {
        messages_.notice(messageTitle, failureMessage(e.text()));
        outcome = Outcome::Failed;
    }
    // The statements that ran before a failure stay in the database.
    onScriptConnection([&] {
        if (transaction.isActive())
            transaction.commit();
    });
    return outcome;
}

ProcedureInstaller::Outcome ProcedureInstaller::run()
{
    const db::ConnectionParams params = shared_.database().params();
    db::Database scriptDatabase;
    onScriptConnection([&] { scriptDatabase.attach(params); });

    if (!needsInstall())
        return Outcome::UpToDate;

    // Closed while the script replaces procedures it might be using, opened again in every case.
    shared_.disconnect();
    Outcome outcome;
    try {
        outcome = install(scriptDatabase);
    } catch (...) {
        const std::exception_ptr original = std::current_exception();
        shared_.connect();   // a failure to reconnect is the graver error and replaces the first
        try {
            scriptDatabase.detach();
        } catch (...) {
        }
        std::rethrow_exception(original);
    }
    // The shared connection attaches before the script connection lets go, so the database
    // stays open in between instead of being closed and opened again.
    shared_.connect();
    onScriptConnection([&] { scriptDatabase.detach(); });
    return outcome;
}

}  // namespace velmar::procedures
