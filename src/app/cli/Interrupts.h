#pragma once
// Ctrl-C (SIGINT) and SIGTERM on the command line. The database client library puts its own
// handlers in place when it attaches, so ours are installed at start and again after every
// attach. On an interrupt the statement running on every attachment is cancelled, so the
// run unwinds through its own error path (transactions roll back, the attachment detaches,
// temporary output files go); the command then ends with "Operação cancelada" and the
// status 130 (SIGINT) or 143 (SIGTERM). A run that does not unwind within a few seconds (it
// was not waiting on the database) is ended the same way, its temporary files removed.

#include <QString>

namespace velmar::cli {

void installInterruptHandlers();
// The signal that interrupted the run, 0 when none.
int interruptSignal();
// 128 + the signal.
int interruptedStatus();
inline const QString kCancelledText = QStringLiteral("Operação cancelada");
// The cancellation as a failure text (once told, the command's end does not repeat it).
QString cancelledFailureText();
bool cancellationTold();

}  // namespace velmar::cli
