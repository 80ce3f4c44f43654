/*
 * Keeps the one installed error sink and routes each failed action's exception to it, or logs the
 * exception's text with qWarning when no sink is installed.
 */
#include "core/Guard.h"

#include <stdexcept>

#include <QtGlobal>

namespace velmar {

namespace {

ErrorSink* g_sink = nullptr;

}  // namespace

void installErrorSink(ErrorSink* sink) { g_sink = sink; }

ErrorSink* installedErrorSink() { return g_sink; }

void handleError(std::exception_ptr error) noexcept
{
    if (!error) return;
    if (g_sink) {
        g_sink->handle(error);
        return;
    }
    // Rethrowing is the only way to reach the exception's text, and the catch-all keeps the
    // function noexcept for non-standard exceptions.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qWarning("error without a handler: %s", e.what());
    } catch (...) {
        qWarning("error without a handler: unknown exception");
    }
}

}  // namespace velmar
