/*
 * Registers the engine's compiled-in resources once, however many threads call
 * ensureEngineResources.
 */
#include "engine/EngineResources.h"

#include <mutex>

#include <QtGlobal>

static void initEngineResources()
{
    Q_INIT_RESOURCE(engine);
}

namespace velmar::engine {

void ensureEngineResources()
{
    static std::once_flag once;
    std::call_once(once, initEngineResources);
}

}  // namespace velmar::engine
