#pragma once
// The demo's own random numbers: SplitMix64, so the same seed gives the same exercise with
// any compiler and standard library. Each part of the exercise draws from its own stream
// (stream(name)), so a change in one part does not shift the numbers of the others.

#include <cstdint>
#include <string_view>
#include <vector>

namespace velmar::klav::demo {

class DemoRandom {
public:
    explicit DemoRandom(std::uint64_t seed) : state_(seed) {}

    // A stream of its own for the part `name` of the exercise seeded with `seed`.
    static DemoRandom stream(std::uint64_t seed, std::string_view name)
    {
        std::uint64_t h = 1469598103934665603ULL;   // FNV-1a of the name
        for (char c : name) h = (h ^ std::uint8_t(c)) * 1099511628211ULL;
        DemoRandom r(seed ^ h);
        r.next();
        return r;
    }

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // A whole number from lo to hi, both included.
    std::int64_t between(std::int64_t lo, std::int64_t hi)
    {
        if (hi <= lo) return lo;
        return lo + std::int64_t(next() % std::uint64_t(hi - lo + 1));
    }

    // True `perMille` times in a thousand.
    bool chance(int perMille) { return between(0, 999) < perMille; }

    // `value` scaled by a factor between lo and hi per mille (e.g. 900..1100 = ±10 %).
    std::int64_t vary(std::int64_t value, int loPerMille, int hiPerMille)
    {
        return value * between(loPerMille, hiPerMille) / 1000;
    }

    template <class T>
    const T& pick(const std::vector<T>& items) { return items[size_t(between(0, std::int64_t(items.size()) - 1))]; }

private:
    std::uint64_t state_;
};

}  // namespace velmar::klav::demo
