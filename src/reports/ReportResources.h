#pragma once

namespace velmar::reports {

// Makes the built-in layouts and layout fragments of the reports (reports.qrc) available to
// the engine's builtinLayout(). Called by every report form; safe to call often.
void ensureReportResources();

}  // namespace velmar::reports
