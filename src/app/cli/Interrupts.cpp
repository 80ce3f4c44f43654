#include "app/cli/Interrupts.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "core/OutputFile.h"
#include "db/Cancel.h"

namespace velmar::cli {

namespace {

// How long the run has to unwind by itself after its statement was cancelled.
constexpr auto kGrace = std::chrono::seconds(3);

std::atomic<int> caught{0};
int wakeFds[2] = {-1, -1};

void onSignal(int sig)
{
    int expected = 0;
    if (!caught.compare_exchange_strong(expected, sig)) {
        // A second interrupt while the first unwinds: stop now.
        removePendingOutputFiles();
        static const char text[] = "Operação cancelada\n";
        [[maybe_unused]] const auto n = ::write(STDERR_FILENO, text, sizeof text - 1);
        ::_exit(128 + expected);
    }
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(wakeFds[1], &byte, 1);
}

// Runs beside the main thread: the signal handler only wakes it.
void watch()
{
    char byte = 0;
    while (::read(wakeFds[0], &byte, 1) < 0) {
    }
    db::cancelAllOperations();
    std::this_thread::sleep_for(kGrace);
    // Still running: it was not waiting on the database.
    removePendingOutputFiles();
    static const char text[] = "Operação cancelada\n";
    [[maybe_unused]] const auto n = ::write(STDERR_FILENO, text, sizeof text - 1);
    ::_exit(128 + caught.load());
}

}  // namespace

void installInterruptHandlers()
{
    static std::once_flag started;
    std::call_once(started, [] {
        if (::pipe2(wakeFds, O_CLOEXEC) != 0) return;
        std::thread(watch).detach();
    });
    if (wakeFds[1] < 0) return;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

int interruptSignal() { return caught.load(); }

namespace {
std::atomic<bool> told{false};
}

QString cancelledFailureText()
{
    told = true;
    return kCancelledText;
}

bool cancellationTold() { return told.load(); }

int interruptedStatus() { return 128 + caught.load(); }

}  // namespace velmar::cli
