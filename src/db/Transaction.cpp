/*
 * Runs one Firebird transaction on a Database's attachment. Impl adds itself to the database's
 * transactions set when built and holds the statements bound to it. Constructing a Transaction
 * starts it at once, with a parameter block built from its options. commit and rollback close
 * statement cursors first and then end the handle, while commitRetaining leaves it open. abandon
 * detaches the transaction from the database: start then throws, and the destructor skips its
 * rollback.
 */
#include "db/FbInternal.h"

namespace velmar::db {

using namespace Firebird;

Transaction::Impl::Impl(Database& database, const TransactionOptions& options)
    : database(database), db(&database.impl()), options(options)
{
    db->transactions.insert(this);
}

Transaction::Impl::~Impl()
{
    // Walks a copy of statements, so the loop does not depend on whether forgetTransaction edits
    // the set.
    for (Statement::Impl* s : std::unordered_set(statements))
        forgetTransaction(s);
    // db is null after abandon, which has already erased this from the set.
    if (db)
        db->transactions.erase(this);
}

ITransaction* Transaction::Impl::requireActive()
{
    if (!transaction)
        throw DbError(0, QStringLiteral("A transação não está ativa."));
    return transaction;
}

void Transaction::Impl::closeCursors()
{
    for (Statement::Impl* s : statements)
        closeStatementCursor(s);
}

void Transaction::Impl::abandon()
{
    closeCursors();
    if (transaction) {
        try {
            // If the rollback throws FbException, release frees the handle instead. Either way the
            // pointer is cleared below.
            transaction->rollback(&db->status);
        } catch (const FbException&) {
            transaction->release();
        }
        transaction = nullptr;
    }
    db->transactions.erase(this);
    // A null db marks the transaction as detached: start then throws, and the destructor does not
    // roll back.
    db = nullptr;
}

namespace {

IXpbBuilder* parameterBlock(ThrowStatusWrapper* status, const TransactionOptions& o)
{
    // Snapshot maps to concurrency; otherwise read committed with rec_version or no_rec_version.
    // Wait/nowait and read/write follow. For example, Snapshot + wait + readOnly gives
    // concurrency, wait, read.
    IXpbBuilder* tpb = fb::util()->getXpbBuilder(status, IXpbBuilder::TPB, nullptr, 0);
    if (o.isolation == TransactionOptions::Isolation::Snapshot) {
        tpb->insertTag(status, isc_tpb_concurrency);
    } else {
        tpb->insertTag(status, isc_tpb_read_committed);
        tpb->insertTag(status, o.recVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version);
    }
    tpb->insertTag(status, o.wait ? isc_tpb_wait : isc_tpb_nowait);
    tpb->insertTag(status, o.readOnly ? isc_tpb_read : isc_tpb_write);
    return tpb;
}

}  // namespace

Transaction::Transaction(Database& db, const TransactionOptions& options)
    : d_(std::make_unique<Impl>(db, options))
{
    // If start throws, the constructor fails and d_ is destroyed, so Impl leaves the database's
    // set.
    start();
}

Transaction::~Transaction()
{
    // Rolls back only a transaction that is still active and attached. A failing rollback must not
    // escape the destructor.
    if (d_->transaction && d_->db) {
        try {
            rollback();
        } catch (const DbError&) {
            // Nothing to do about it here; the handle is gone either way.
        }
    }
}

void Transaction::start()
{
    if (d_->transaction)
        throw DbError(0, QStringLiteral("A transação já está ativa."));
    if (!d_->db)
        throw DbError(0, QStringLiteral("Não há conexão com o banco de dados."));
    Database::Impl& db = *d_->db;
    IAttachment* attachment = db.requireAttachment();
    fb::guarded([&] {
        IXpbBuilder* tpb = parameterBlock(&db.status, d_->options);
        try {
            d_->transaction = attachment->startTransaction(&db.status, tpb->getBufferLength(&db.status),
                                                           tpb->getBuffer(&db.status));
        } catch (...) {
            // The builder is disposed on both the failure and the success path.
            tpb->dispose();
            throw;
        }
        tpb->dispose();
    });
}

void Transaction::commit()
{
    ITransaction* tr = d_->requireActive();
    // Cursors are closed before the commit ends the transaction they read from.
    d_->closeCursors();
    fb::guarded([&] { tr->commit(&d_->db->status); });
    // Cleared only after a successful commit. If commit throws, the transaction stays active and
    // the destructor will roll it back.
    d_->transaction = nullptr;
}

void Transaction::commitRetaining()
{
    ITransaction* tr = d_->requireActive();
    // Keeps the handle and leaves cursors open, so the transaction stays active.
    fb::guarded([&] { tr->commitRetaining(&d_->db->status); });
}

void Transaction::rollback()
{
    ITransaction* tr = d_->requireActive();
    d_->closeCursors();
    // A failed rollback still ends the transaction on our side.
    d_->transaction = nullptr;
    fb::guarded([&] {
        try {
            // On failure, release frees the handle and the error is rethrown. isActive is already
            // false by then.
            tr->rollback(&d_->db->status);
        } catch (...) {
            tr->release();
            throw;
        }
    });
}

bool Transaction::isActive() const { return d_->transaction != nullptr; }

const TransactionOptions& Transaction::options() const { return d_->options; }

void Transaction::execute(const QString& sql, const std::vector<Value>& params)
{
    // Each call prepares a temporary statement on this transaction, binds params in order and runs
    // it.
    Statement statement(*this, sql);
    statement.bindAll(params);
    statement.execute();
}

Database& Transaction::database() { return d_->database; }

Transaction::Impl& Transaction::impl() { return *d_; }

}  // namespace velmar::db
