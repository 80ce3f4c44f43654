/*
 * Keeps the fixed moment in a function-local static that set replaces and every now call reads;
 * while it is empty, now returns the system time.
 */
#include "core/Clock.h"

namespace velmar {

namespace {
std::optional<QDateTime>& fixedMoment()
{
    static std::optional<QDateTime> moment;
    return moment;
}
}  // namespace

QDateTime Clock::now() { return fixedMoment() ? *fixedMoment() : QDateTime::currentDateTime(); }

void Clock::set(std::optional<QDateTime> moment) { fixedMoment() = std::move(moment); }

}  // namespace velmar
