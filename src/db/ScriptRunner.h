#pragma once
// Runs an isql-style script (see ScriptSplitter.h) statement by statement through a
// transaction, stopping at the first statement that fails.
//
// Firebird applies DDL only when its transaction commits, and a later statement may use what
// an earlier one created; so the runner commits after every DDL statement (a plain commit,
// then starts the transaction again with the same options). It also commits what ran before
// a failing statement and at the end of the script: statements run before a failure stay
// applied. The transaction is left active for the caller; results the caller had open on it
// are closed by those commits.

#include <functional>

#include "db/Db.h"
#include "db/ScriptSplitter.h"

namespace velmar::db {

// The statement that failed, with the database's error. gdsCode(), codes, text() and
// sqlState() are the database's; what() also names the statement.
class ScriptError : public DbError {
public:
    // `note` adds what else went wrong while stopping (the commit of the earlier statements).
    ScriptError(int index, ScriptStatement statement, const DbError& cause, const QString& note = {});
    // Position of the failing statement among those splitScript() returns, from 0.
    int index() const { return index_; }
    const ScriptStatement& statement() const { return statement_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    int index_;
    ScriptStatement statement_;
    std::string message_;
};

class ScriptRunner {
public:
    explicit ScriptRunner(Transaction& transaction);

    // Called before each statement is run (progress, traces).
    std::function<void(int index, const ScriptStatement&)> onStatement;

    // Both return how many statements were sent to the database; both throw ScriptError.
    int run(const QString& script);
    int run(const std::vector<ScriptStatement>& statements);

private:
    void commitAndRestart();

    Transaction& transaction_;
};

}  // namespace velmar::db
