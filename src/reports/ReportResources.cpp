/*
 * Registers the reports' compiled-in Qt resources, together with the engine's, once per process.
 */
#include "reports/ReportResources.h"

#include <mutex>

#include <QtGlobal>

#include "engine/EngineResources.h"

// Q_INIT_RESOURCE must be used outside any namespace, hence this helper at global scope.
static void initReportResources()
{
    Q_INIT_RESOURCE(velmar_report_layouts);
    Q_INIT_RESOURCE(velmar_report_fragments);
}

namespace velmar::reports {

void ensureReportResources()
{
    static std::once_flag once;
    // call_once runs the body a single time even under repeated or concurrent calls.
    std::call_once(once, [] {
        // The court header shows the engine's logo.
        engine::ensureEngineResources();
        initReportResources();
    });
}

}  // namespace velmar::reports
