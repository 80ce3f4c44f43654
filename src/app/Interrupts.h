#pragma once
// Ctrl-C (SIGINT) and SIGTERM, for the desktop program and the command line. Installed
// first thing in main: the two signals are blocked in every thread started afterwards (the
// database client's and the engine's included, so none of their waits is broken off and the
// client library's own handlers never run) and taken by one watcher thread alone. On the
// first signal the statement running on every attachment is cancelled (the run unwinds
// through its own error path: transactions roll back, the attachment detaches, temporary
// output files go), then the program's reaction runs. A second signal ends the process at
// once, its temporary output files removed. The status is 130 (SIGINT) or 143 (SIGTERM).

#include <functional>

#include <QString>

namespace velmar::interrupts {

// Blocks the signals in this thread and starts the watcher; `reaction` runs on a thread of
// its own once the statements are cancelled. Only the first call counts.
void install(const std::function<void()>& reaction);
// The signal that interrupted the run, 0 when none.
int caughtSignal();
// 128 + the signal.
int exitStatus();
inline const QString kCancelledText = QStringLiteral("Operação cancelada");
// Removes the temporary output files, writes "Operação cancelada" to stderr and ends the
// process with exitStatus(), without unwinding: for a run that did not end by itself.
[[noreturn]] void endNow() noexcept;

}  // namespace velmar::interrupts
