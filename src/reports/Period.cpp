/*
 * Derives a report's start and end dates from a month, a year and the report's period rule.
 */
#include "reports/Period.h"

#include "core/Dates.h"

namespace velmar::reports {

Period periodForMonth(PeriodRule rule, int month, int year)
{
    Period p;
    p.fim = QDate(year, month, lastDayOfMonth(month, year));
    switch (rule) {
    // Under January, month 1 starts on 2 January and month 3 on 1 March.
    case PeriodRule::January: p.inicio = QDate(year, month, month == 1 ? 2 : 1); break;
    case PeriodRule::Monthly: p.inicio = QDate(year, month, 1); break;
    case PeriodRule::YearToDate: p.inicio = QDate(year, 1, 1); break;
    case PeriodRule::None: break;
    }
    return p;
}

}  // namespace velmar::reports
