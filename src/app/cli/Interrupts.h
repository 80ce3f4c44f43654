#pragma once
// Interrupts on the command line (app/Interrupts.h): once the running statement is
// cancelled the command unwinds and ends with "Operação cancelada" and 130/143; a run that
// does not unwind within a few seconds (it was not waiting on the database) is ended the
// same way, its temporary files removed.

#include <QString>

#include "app/Interrupts.h"

namespace velmar::cli {

// At the start of main, before any thread starts.
void installInterruptHandlers();
// The signal that interrupted the run, 0 when none.
inline int interruptSignal() { return interrupts::caughtSignal(); }
// 128 + the signal.
inline int interruptedStatus() { return interrupts::exitStatus(); }
inline const QString kCancelledText = interrupts::kCancelledText;
// The cancellation as a failure text (once told, the command's end does not repeat it).
QString cancelledFailureText();
bool cancellationTold();

}  // namespace velmar::cli
