/*
 * Opens, creates and closes Firebird attachments, and keeps a process-wide set of live
 * Database::Impl objects so that cancelAllOperations can reach each one from another thread.
 * attach() and create() build a connection block, open the attachment, learn its character set
 * through adopt(), and only then register it. detach() and ~Impl() unregister first, close the
 * transactions and statements still tied to the attachment, and then detach. The registry mutex
 * serialises cancelling against unregistering, so a cancel never reaches an Impl that is being
 * torn down.
 */
#include "db/FbInternal.h"
#include "db/Cancel.h"

#include <mutex>
#include <unordered_set>

namespace velmar::db {

using namespace Firebird;

namespace {

// The attachments of the process, for cancelling from another thread.
std::mutex attachedMutex;
// Raw pointers the set does not own; an entry lives from a successful attach() or create() until
// detach() or ~Impl() erases it.
std::unordered_set<Database::Impl*> attached;

void registerAttached(Database::Impl* impl)
{
    std::lock_guard lock(attachedMutex);
    attached.insert(impl);
}

void unregisterAttached(Database::Impl* impl)
{
    std::lock_guard lock(attachedMutex);
    attached.erase(impl);
}

}  // namespace

void cancelAllOperations() noexcept
{
    // The lock is held through the whole loop, so unregisterAttached() in detach() or ~Impl()
    // waits until every cancel request has been sent.
    std::lock_guard lock(attachedMutex);
    for (Database::Impl* impl : attached) {
        if (!impl->attachment) continue;
        // A fresh status for each attachment, because the Impl's own status belongs to the thread
        // using the Database; it is disposed whatever cancelOperation did.
        IStatus* raw = fb::master()->getStatus();
        try {
            ThrowStatusWrapper status(raw);
            // fb_cancel_raise makes the running statement fail with the cancellation error; any
            // exception is swallowed because this function is noexcept.
            impl->attachment->cancelOperation(&status, fb_cancel_raise);
        } catch (...) {
            // Nothing running, or the link is gone: nothing to cancel.
        }
        raw->dispose();
    }
}

Database::Impl::Impl()
    : rawStatus(fb::master()->getStatus())
    , status(rawStatus)
    , provider(fb::master()->getDispatcher())
{
}

Database::Impl::~Impl()
{
    // Unregistered first, so that no cancel can start on this attachment while it is torn down.
    unregisterAttached(this);
    releaseChildren();
    if (attachment) {
        try {
            attachment->detach(&status);
        } catch (const FbException&) {
            // A failed detach still releases the handle, so the local object is freed.
            attachment->release();
        }
        attachment = nullptr;
    }
    provider->release();
    // Disposed last, since status wraps this raw status and the calls above still use it.
    rawStatus->dispose();
}

IAttachment* Database::Impl::requireAttachment()
{
    if (!attachment)
        throw DbError(0, QStringLiteral("Não há conexão com o banco de dados."));
    return attachment;
}

void Database::Impl::releaseChildren()
{
    // Copies: abandoning unregisters.
    for (Statement::Impl* s : std::unordered_set(statements))
        abandonStatement(s);
    for (Transaction::Impl* t : std::unordered_set(transactions))
        t->abandon();
}

Database::Database() : d_(std::make_unique<Impl>()) {}

Database::~Database() = default;

namespace {

void addString(IXpbBuilder* dpb, ThrowStatusWrapper* status, unsigned char tag, const QString& value)
{
    // Empty strings are left out of the block, so an unset role or user is not sent at all.
    if (!value.isEmpty())
        dpb->insertString(status, tag, value.toUtf8().constData());
}

IXpbBuilder* connectionBlock(ThrowStatusWrapper* status, const ConnectionParams& p)
{
    IXpbBuilder* dpb = fb::util()->getXpbBuilder(status, IXpbBuilder::DPB, nullptr, 0);
    // Every string below is UTF-8, the file name included.
    dpb->insertTag(status, isc_dpb_utf8_filename);
    addString(dpb, status, isc_dpb_user_name, p.user);
    addString(dpb, status, isc_dpb_password, p.password);
    addString(dpb, status, isc_dpb_sql_role_name, p.role);
    addString(dpb, status, isc_dpb_lc_ctype, p.charset.isEmpty() ? QStringLiteral("UTF8") : p.charset);
    dpb->insertInt(status, isc_dpb_sql_dialect, p.dialect);
    return dpb;
}

// The connection character set's number, as Firebird gives it to a literal.
unsigned connectionCharset(ThrowStatusWrapper* status, IAttachment* attachment, int dialect)
{
    ITransaction* tr = attachment->startTransaction(status, 0, nullptr);
    IStatement* probe = nullptr;
    IMessageMetadata* meta = nullptr;
    unsigned id = 0;
    try {
        // A literal takes the connection's character set, so column 0 of this one-row query
        // reports it by number, e.g. 4 for UTF8.
        probe = attachment->prepare(status, tr, 0, "SELECT CAST('' AS VARCHAR(1)) FROM RDB$DATABASE",
                                    dialect, IStatement::PREPARE_PREFETCH_METADATA);
        meta = probe->getOutputMetadata(status);
        id = meta->getCharSet(status, 0);
        meta->release();
        probe->free(status);
        tr->rollback(status);
    } catch (...) {
        // On failure only the local handles are released, without further server calls, and the
        // error is passed on.
        if (meta) meta->release();
        if (probe) probe->release();
        tr->release();
        throw;
    }
    return id;
}

}  // namespace

// Learns the connection character set of a fresh attachment; an attachment that cannot
// answer is closed again, so that a failed attach() leaves nothing open.
void Database::Impl::adopt()
{
    try {
        charsetId = connectionCharset(&status, attachment, params.dialect);
    } catch (...) {
        // The attachment is cleared before detaching, so isAttached() is false even when detach
        // itself fails and the handle is only released.
        IAttachment* failed = std::exchange(attachment, nullptr);
        try {
            failed->detach(&status);
        } catch (const FbException&) {
            failed->release();
        }
        throw;
    }
}

void Database::attach(const ConnectionParams& params)
{
    if (d_->attachment)
        detach();
    fb::guarded([&] {
        IXpbBuilder* dpb = connectionBlock(&d_->status, params);
        try {
            const QByteArray path = params.database.toUtf8();
            d_->attachment = d_->provider->attachDatabase(&d_->status, path.constData(),
                                                          dpb->getBufferLength(&d_->status),
                                                          dpb->getBuffer(&d_->status));
        } catch (...) {
            dpb->dispose();
            throw;
        }
        dpb->dispose();
        // params is stored before adopt(), which reads the dialect from it; registration waits
        // until adopt() has succeeded, so a failed attach leaves nothing in the cancel registry.
        d_->params = params;
        d_->adopt();
        registerAttached(d_.get());
    });
}

void Database::create(const ConnectionParams& params, const QString& defaultCharset, int pageSize)
{
    if (d_->attachment)
        detach();
    fb::guarded([&] {
        IXpbBuilder* dpb = connectionBlock(&d_->status, params);
        try {
            // Settings used only when creating: the page size, the default character set (skipped
            // when empty) and the database's SQL dialect.
            dpb->insertInt(&d_->status, isc_dpb_page_size, pageSize);
            addString(dpb, &d_->status, isc_dpb_set_db_charset, defaultCharset);
            dpb->insertInt(&d_->status, isc_dpb_set_db_sql_dialect, params.dialect);
            const QByteArray path = params.database.toUtf8();
            d_->attachment = d_->provider->createDatabase(&d_->status, path.constData(),
                                                          dpb->getBufferLength(&d_->status),
                                                          dpb->getBuffer(&d_->status));
        } catch (...) {
            dpb->dispose();
            throw;
        }
        dpb->dispose();
        d_->params = params;
        d_->adopt();
        registerAttached(d_.get());
    });
}

void Database::detach()
{
    if (!d_->attachment)
        return;
    unregisterAttached(d_.get());
    d_->releaseChildren();
    // Cleared before the detach call, so the Database counts as detached even if the server call
    // fails; the handle is then released and the failure rethrown as DbError.
    IAttachment* attachment = std::exchange(d_->attachment, nullptr);
    fb::guarded([&] {
        try {
            attachment->detach(&d_->status);
        } catch (...) {
            attachment->release();
            throw;
        }
    });
}

bool Database::isAttached() const { return d_->attachment != nullptr; }

const ConnectionParams& Database::params() const { return d_->params; }

Database::Impl& Database::impl() { return *d_; }

}  // namespace velmar::db
