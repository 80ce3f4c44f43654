#pragma once

namespace velmar::reports {

// Makes the built-in layouts and layout fragments of the reports (the .json files beside the
// report classes and in fragments/, see CMakeLists.txt) available to the engine's
// builtinLayout(). Called by every report form; safe to call often.
void ensureReportResources();

}  // namespace velmar::reports
