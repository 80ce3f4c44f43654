#include "app/cli/Interrupts.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace velmar::cli {

namespace {

// How long the run has to unwind by itself after its statement was cancelled.
constexpr auto kGrace = std::chrono::seconds(3);

std::atomic<bool> told{false};

}  // namespace

void installInterruptHandlers()
{
    interrupts::install([] {
        std::this_thread::sleep_for(kGrace);
        // Still running: it was not waiting on the database.
        interrupts::endNow();
    });
}

QString cancelledFailureText()
{
    told = true;
    return kCancelledText;
}

bool cancellationTold() { return told.load(); }

}  // namespace velmar::cli
