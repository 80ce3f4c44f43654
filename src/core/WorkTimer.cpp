#include "core/WorkTimer.h"

#include <ctime>

namespace velmar {

namespace {

struct State {
    bool on = false;
    WorkPart current = WorkPart::Other;
    double mark = 0;
    std::array<double, 4> seconds{};
    long long rows = 0;
};

// The report run is single-threaded: the timer belongs to the thread that runs it.
thread_local State state;

// Charges the time since the last mark to the current part.
void charge()
{
    const double now = processCpuSeconds();
    state.seconds[size_t(state.current)] += now - state.mark;
    state.mark = now;
}

}  // namespace

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void WorkTimer::start()
{
    state = State{};
    state.on = true;
    state.mark = processCpuSeconds();
}

bool WorkTimer::isOn() { return state.on; }

double WorkTimer::seconds(WorkPart part)
{
    if (state.on) charge();
    return state.seconds[size_t(part)];
}

void WorkTimer::countRow()
{
    if (state.on) ++state.rows;
}

long long WorkTimer::rows() { return state.rows; }

WorkTimer::Span::Span(WorkPart part) : on_(state.on)
{
    if (!on_) return;
    charge();
    previous_ = state.current;
    state.current = part;
}

WorkTimer::Span::~Span()
{
    if (!on_ || !state.on) return;
    charge();
    state.current = previous_;
}

}  // namespace velmar
