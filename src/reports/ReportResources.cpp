#include "reports/ReportResources.h"

#include <mutex>

#include <QtGlobal>

#include "engine/EngineResources.h"

static void initReportResources()
{
    Q_INIT_RESOURCE(velmar_report_layouts);
    Q_INIT_RESOURCE(velmar_report_fragments);
}

namespace velmar::reports {

void ensureReportResources()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The report layouts include the engine's fragments (the court header).
        engine::ensureEngineResources();
        initReportResources();
    });
}

}  // namespace velmar::reports
