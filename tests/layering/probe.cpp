// Compiled against the reports layer alone (probe targets of tests/CMakeLists.txt): with
// VELMAR_PROBE_WIDGETS it must fail, since nothing below the screens sees Qt Widgets.
#include "reports/ReportForm.h"
#ifdef VELMAR_PROBE_WIDGETS
#include <QWidget>
#endif

int velmarLayerProbe() { return 0; }
