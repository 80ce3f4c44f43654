#pragma once

namespace velmar {

// Run as a service or from cron there is no XDG_RUNTIME_DIR, and Qt warns about it on every
// start. Before the application object exists, this points it to a private directory of the
// user (velmar-runtime-<uid> in the temporary directory, mode 0700; a fresh one when that
// name is taken by someone else). Does nothing when the variable is set.
void ensureRuntimeDirectory();

}  // namespace velmar
