/*
 * Builds the error a failing script statement raises and drives a script through one transaction.
 * run() walks the statements in order and skips isql client settings. It turns COMMIT and ROLLBACK
 * into calls on the transaction and runs everything else as a Statement, committing after DDL. On
 * the first database error it commits the earlier work, then throws a ScriptError carrying that
 * statement's position.
 */
#include "db/ScriptRunner.h"

namespace velmar::db {

namespace {

QString failureMessage(int index, const ScriptStatement& statement, const DbError& cause, const QString& note)
{
    QString message = QStringLiteral("Falha no comando %1 do script (linha %2):\n%3\n\n%4")
                          .arg(index + 1).arg(statement.line).arg(cause.text(), statement.text);
    if (!note.isEmpty())
        message += QStringLiteral("\n\n") + note;
    return message;
}

}  // namespace

// message_ is built from statement_, not from the moved-from parameter. This works because
// statement_ is declared, and so initialised, before message_.
ScriptError::ScriptError(int index, ScriptStatement statement, const DbError& cause, const QString& note)
    : DbError(cause.gdsCode(), cause.text(), cause.sqlState(), cause.codes)
    , index_(index)
    , statement_(std::move(statement))
    , message_(failureMessage(index, statement_, cause, note).toStdString())
{
}

ScriptRunner::ScriptRunner(Transaction& transaction) : transaction_(transaction) {}

int ScriptRunner::run(const QString& script)
{
    return run(splitScript(script));
}

void ScriptRunner::commitAndRestart()
{
    transaction_.commit();
    transaction_.start();
}

int ScriptRunner::run(const std::vector<ScriptStatement>& statements)
{
    using Kind = ScriptStatement::Kind;
    // A transaction the caller left idle is started, so the loop always has an active one to run
    // in.
    if (!transaction_.isActive())
        transaction_.start();
    int executed = 0;
    for (int i = 0; i < static_cast<int>(statements.size()); ++i) {
        const ScriptStatement& statement = statements[i];
        // Client settings are neither announced through onStatement nor counted.
        if (statement.kind == Kind::ClientSetting)
            continue;
        if (onStatement)
            onStatement(i, statement);
        try {
            switch (statement.kind) {
            // COMMIT and ROLLBACK are applied on the transaction and restart it. They are not
            // counted in the returned total.
            case Kind::Commit:
                commitAndRestart();
                break;
            case Kind::Rollback:
                transaction_.rollback();
                transaction_.start();
                break;
            default: {
                Statement sql(transaction_, statement.text);
                sql.execute();
                ++executed;
                if (sql.isDdl())
                    commitAndRestart();
                break;
            }
            }
        } catch (const DbError& e) {
            // What ran before the failure stays; the failed statement itself left nothing.
            QString note;
            // If the failure left the transaction inactive, it is only started again, so the
            // caller still gets an active transaction.
            try {
                if (transaction_.isActive())
                    commitAndRestart();
                else
                    transaction_.start();
            } catch (const DbError& commitError) {
                note = QStringLiteral("Os comandos anteriores não puderam ser confirmados: %1").arg(commitError.text());
            }
            throw ScriptError(i, statement, e, note);
        }
    }
    // The final commit keeps what ran since the last DDL or COMMIT.
    commitAndRestart();
    return executed;
}

}  // namespace velmar::db
