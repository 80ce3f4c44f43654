#pragma once
// The period a report covers, worked out from the month of reference and the exercise year.
// The end is always the last day of the month; the start follows the rule the report
// declares.

#include <QDate>

namespace velmar::reports {

enum class PeriodRule {
    January,      // the first day of the month, but 2 January in January
    Monthly,      // the first day of the month, January included
    YearToDate,   // 1 January of the exercise
    None,         // the report selects rows by the month number: no start date
};

struct Period {
    QDate inicio;   // invalid with PeriodRule::None
    QDate fim;      // last day of the month of reference
};

// std::out_of_range for a month outside 1..12.
Period periodForMonth(PeriodRule rule, int month, int year);

}  // namespace velmar::reports
