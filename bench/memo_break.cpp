// Benchmark of line breaking: one memo of N characters without a space (a pasted identifier,
// a run of dashes), broken into lines of a report column, for each N given.
//
//   bench_memo_break 20000 40000 80000
//
// Prints the CPU time of each and, for the largest against the smallest, how much more time
// the longer text took per character (near 1 when breaking grows linearly).

#include <sys/resource.h>

#include <cstdio>
#include <vector>

#include <QGuiApplication>

#include "engine/Fonts.h"

using namespace velmar::engine;

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto secs = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return secs(usage.ru_utime) + secs(usage.ru_stime);
}

QString unbrokenMemo(int length)
{
    const QString pieces = QStringLiteral("AçãoWAVEiiil1.234,56Tô-fi");
    QString text;
    text.reserve(length);
    for (int i = 0; text.size() < length; ++i) text += pieces[(i * 7) % pieces.size()];
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<int> lengths;
    for (const QString& a : app.arguments().mid(1)) lengths.push_back(a.toInt());
    if (lengths.empty()) lengths = {20000, 40000, 80000};

    FontSpec style;
    style.family = QStringLiteral("Arial");
    style.size = 8;
    const double width = 120.0;   // mm, a wide memo column
    wrapText(unbrokenMemo(500), FontMetricsMm(style), width, true);   // warm up: fonts

    std::vector<std::pair<int, double>> runs;
    std::printf("%10s %8s %10s\n", "chars", "lines", "cpu s");
    for (int n : lengths) {
        const QString memo = unbrokenMemo(n);
        const FontMetricsMm metrics(style);
        const double cpu0 = cpuSeconds();
        const QStringList lines = wrapText(memo, metrics, width, true);
        const double cpu = cpuSeconds() - cpu0;
        std::printf("%10d %8lld %10.3f\n", n, static_cast<long long>(lines.size()), cpu);
        runs.emplace_back(n, cpu);
    }
    if (runs.size() >= 2) {
        const auto [a, ta] = runs.front();
        const auto [b, tb] = runs.back();
        std::printf("%d/%d chars (%.1fx): cpu time %.2fx\n", b, a, double(b) / a, ta > 0 ? tb / ta : 0.0);
    }
    return 0;
}
