// Benchmark of the report layer: lays out the built-in "sample" layout (commitments grouped
// by budget unit, group and report sums in Currency, a history memo that wraps to several
// lines, a sub-report in the summary) over N generated rows and writes the pages to PDF.
//
//   bench_engine_layout 10000 100000 [--pdf-dir DIR]
//
// For each N it prints the layout and PDF wall times, the CPU time of the run (getrusage; on
// a busy machine the steadier figure), rows/s and pages/s by wall and by CPU time, and the
// memory the generated input rows take, the peak resident memory of the process after the
// layout and after the PDF; the last line gives the cost per row of the
// largest run against the smallest, which stays near 1 when the cost grows linearly.

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include <QDir>
#include <QGuiApplication>

#include "engine/LayoutPass.h"
#include "engine/PdfOutput.h"
#include "engine/SampleData.h"
#include "engine/Templates.h"

using namespace velmar::engine;
using Clock = std::chrono::steady_clock;

namespace {

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto secs = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return secs(usage.ru_utime) + secs(usage.ru_stime);
}

// Resident memory now, in megabytes.
double residentMb()
{
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

long peakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;   // kilobytes on Linux
}

struct Run {
    int rows;
    int pages;
    double layoutSeconds;
    double pdfSeconds;
    double cpu;
    double inputMb;
    double layoutPeakMb;
    double wall() const { return layoutSeconds + pdfSeconds; }
};

Run measure(int rows, const QString& pdfDir)
{
    const double before = residentMb();
    auto commitments = sampleCommitments(rows);
    auto elements = sampleElements(*commitments);
    DataSources sources(commitments.get());
    sources.add("elementos", elements.get());
    Layout layout = builtinLayout("sample");
    layout.setText("ppDBMemo1", "Observações do mês de referência.");
    const double inputMb = residentMb() - before;

    const double cpu0 = cpuSeconds();
    const auto t0 = Clock::now();
    const Document doc = layOut(layout, sources);
    const auto t1 = Clock::now();
    const double layoutPeakMb = peakMemoryKb() / 1024.0;
    writePdf(doc, QDir(pdfDir).filePath(QString("bench_engine_%1.pdf").arg(rows)));
    const auto t2 = Clock::now();
    return {rows, doc.pageCount(), seconds(t0, t1), seconds(t1, t2), cpuSeconds() - cpu0, inputMb, layoutPeakMb};
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<int> counts;
    QString pdfDir = QDir::tempPath();
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--pdf-dir" && i + 1 < args.size()) pdfDir = args[++i];
        else counts.push_back(args[i].toInt());
    }
    if (counts.empty()) counts = {10000, 100000};

    measure(200, pdfDir);   // warm up: fonts, resources
    std::vector<Run> runs;
    std::printf("%8s %6s %9s %9s %8s %11s %10s %11s %10s %9s %9s %9s\n", "rows", "pages", "layout s", "pdf s", "cpu s",
                "rows/s", "pages/s", "rows/cpu-s", "pages/cpu-s", "input MB", "layout MB", "peak MB");
    for (int rows : counts) {
        const Run r = measure(rows, pdfDir);
        std::printf("%8d %6d %9.2f %9.2f %8.2f %11.0f %10.1f %11.0f %10.1f %9.1f %9.1f %9.1f\n", r.rows, r.pages,
                    r.layoutSeconds, r.pdfSeconds, r.cpu, r.rows / r.wall(), r.pages / r.wall(), r.rows / r.cpu,
                    r.pages / r.cpu, r.inputMb, r.layoutPeakMb, peakMemoryKb() / 1024.0);
        std::fflush(stdout);
        runs.push_back(r);
    }
    if (runs.size() >= 2) {
        const Run& a = runs.front();
        const Run& b = runs.back();
        std::printf("%d/%d rows (%.1fx): wall time %.2fx, cpu time %.2fx; cost per row ratio %.2f (wall), %.2f (cpu)\n",
                    b.rows, a.rows, double(b.rows) / a.rows, b.wall() / a.wall(), b.cpu / a.cpu,
                    (b.wall() / b.rows) / (a.wall() / a.rows), (b.cpu / b.rows) / (a.cpu / a.rows));
    }
    return 0;
}
