#pragma once
// The one source of "today" and "now" for the program. Tests and the command line
// (--today) set a fixed moment; otherwise the system clock answers.

#include <QDate>
#include <QDateTime>
#include <optional>

namespace velmar {

class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    // Fixes the clock at `moment` (a date alone means that day at 12:00); nullopt restores it.
    static void set(std::optional<QDateTime> moment);
    static void setToday(const QDate& date) { set(QDateTime(date, QTime(12, 0))); }
};

}  // namespace velmar
