#pragma once
// Where the CPU time of a run goes: the database client, the layout of the pages and the
// writing of the output, each summed apart while the timer is on (velmar-cli render
// --timings). A part entered inside another is charged to itself alone, so the parts never
// overlap. Off, a span costs the test of a flag.

#include <array>

namespace velmar {

enum class WorkPart { Other, Database, Layout, Output };

class WorkTimer {
public:
    static void start();   // switches the timer on, from zero
    static bool isOn();
    // CPU seconds charged to `part` so far (Other: everything outside the named parts).
    static double seconds(WorkPart part);
    // Rows fetched from the database while on.
    static void countRow();
    static long long rows();

    // Charges the time until it ends to `part`.
    class Span {
    public:
        explicit Span(WorkPart part);
        ~Span();
        Span(const Span&) = delete;
        Span& operator=(const Span&) = delete;

    private:
        WorkPart previous_ = WorkPart::Other;
        bool on_ = false;
    };
};

// CPU seconds of the whole process (all threads) since it started.
double processCpuSeconds();

}  // namespace velmar
