#pragma once
// Splitting of SQL scripts written for isql: statements end with the current terminator
// (";" at first); "SET TERM x ;" makes x the terminator (written with the terminator it
// replaces, as in "SET TERM ; x"). Terminators inside '...' strings, "..." identifiers,
// -- line comments and /* */ block comments do not end a statement.

#include <vector>

#include <QString>

namespace velmar::db {

struct ScriptStatement {
    enum class Kind {
        Sql,             // sent to the database
        Commit,          // COMMIT [WORK]: commits the running transaction
        Rollback,        // ROLLBACK [WORK]: rolls it back
        ClientSetting,   // isql settings (SET SQL DIALECT, SET NAMES, SET AUTODDL ...): nothing to run
    };
    QString text;        // without terminator, leading comments and surrounding blanks
    int line = 0;        // script line where the statement starts, from 1
    Kind kind = Kind::Sql;

    bool operator==(const ScriptStatement&) const = default;
};

// The statements of a script in order, without SET TERM and empty statements. A last
// statement without terminator is kept.
std::vector<ScriptStatement> splitScript(const QString& script);

}  // namespace velmar::db
