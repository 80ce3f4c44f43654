#include "app/Interrupts.h"

#include <atomic>
#include <csignal>
#include <mutex>
#include <thread>

#include <pthread.h>
#include <unistd.h>

#include "core/OutputFile.h"
#include "db/Cancel.h"

namespace velmar::interrupts {

namespace {

std::atomic<int> caught{0};
std::function<void()> reaction;

void tellCancelled() noexcept
{
    static const char text[] = "Operação cancelada\n";
    [[maybe_unused]] const auto n = ::write(STDERR_FILENO, text, sizeof text - 1);
}

sigset_t interruptSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

// The only thread that takes the interrupts: every other thread has them blocked, so no
// thread of the program or of the database client is broken off in a wait by them, and the
// client library's own handlers never run.
void watch()
{
    const sigset_t set = interruptSignals();
    for (;;) {
        int sig = 0;
        if (::sigwait(&set, &sig) != 0) continue;
        int expected = 0;
        if (!caught.compare_exchange_strong(expected, sig)) {
            // A second interrupt while the first unwinds: stop now.
            endNow();
        }
        std::thread([] {
            db::cancelAllOperations();
            if (reaction) reaction();
        }).detach();
    }
}

}  // namespace

void install(const std::function<void()>& onInterrupt)
{
    static std::once_flag started;
    std::call_once(started, [&] {
        reaction = onInterrupt;
        // Threads started from now on inherit the blocked set.
        const sigset_t set = interruptSignals();
        ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
        std::thread(watch).detach();
    });
}

int caughtSignal() { return caught.load(); }

int exitStatus() { return 128 + caught.load(); }

void endNow() noexcept
{
    removePendingOutputFiles();
    tellCancelled();
    ::_exit(exitStatus());
}

}  // namespace velmar::interrupts
