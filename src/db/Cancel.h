#pragma once
// Cancelling what the database is doing, from another thread (an interrupt's).

namespace velmar::db {

// Asks the server to cancel the statement running on every attachment of the process; the
// statement then fails with the database's "operation was cancelled" error. Safe to call from
// another thread, never from a signal handler itself.
void cancelAllOperations() noexcept;

}  // namespace velmar::db
