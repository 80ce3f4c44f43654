#pragma once
// Private to src/db: the Firebird OO API objects behind Database, Transaction and Statement.

#include <unordered_set>

#include <firebird/Interface.h>

#include "db/Db.h"

namespace velmar::db::fb {

Firebird::IMaster* master();
Firebird::IUtil* util();

// The DbError for a failed call: every gds code, the formatted text and the SQLSTATE.
DbError toDbError(const Firebird::IStatus* status);

// Runs OO API calls and turns the Firebird exception into DbError.
template <class F>
decltype(auto) guarded(F&& f)
{
    try {
        return f();
    } catch (const Firebird::FbException& e) {
        throw toDbError(e.getStatus());
    }
}

}  // namespace velmar::db::fb

namespace velmar::db {

struct Database::Impl {
    Impl();
    ~Impl();

    Firebird::IStatus* rawStatus;
    Firebird::ThrowStatusWrapper status;
    Firebird::IProvider* provider;
    Firebird::IAttachment* attachment = nullptr;
    ConnectionParams params;
    unsigned charsetId = 4;   // connection character set as Firebird numbers it (4 = UTF8)
    // Objects to close before detaching, so that detach never fails on them.
    std::unordered_set<Transaction::Impl*> transactions;
    std::unordered_set<Statement::Impl*> statements;

    Firebird::IAttachment* requireAttachment();
    void adopt();
    void releaseChildren();
};

struct Transaction::Impl {
    Impl(Database& database, const TransactionOptions& options);
    ~Impl();

    Database& database;
    Database::Impl* db;              // null once the database is gone
    TransactionOptions options;
    Firebird::ITransaction* transaction = nullptr;
    std::unordered_set<Statement::Impl*> statements;

    Firebird::ITransaction* requireActive();
    void closeCursors();
    // Drops the handle after the database went away under it.
    void abandon();
};

// Implemented with Statement: drop the statement's handles (database going away), close its
// open cursor (transaction ending), forget its transaction (Transaction object destroyed).
void abandonStatement(Statement::Impl* statement);
void closeStatementCursor(Statement::Impl* statement);
void forgetTransaction(Statement::Impl* statement);

}  // namespace velmar::db
