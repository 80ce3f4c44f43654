/*
 * Derives the period dates from the chosen month and the exercise year, the month preselected at
 * start-up, and the instruction list for a year.
 */
#include "data/WorkingContext.h"

#include "core/Dates.h"

namespace velmar {

void WorkingContext::setMonth(int index)
{
    // An index outside 0..11 becomes -1. With no month, or when the first four characters of mexer
    // do not read as a positive year, both dates are cleared.
    monthIndex = (index >= 0 && index < 12) ? index : -1;
    const int year = mexer.left(4).toInt();
    if (!hasMonth() || year <= 0) {
        VarDataInicial = QDate();
        VarDataFinal = QDate();
        return;
    }
    const int m = month();
    // January starts on the 2nd: with year 2024, index 0 gives 2 January 2024 and index 1 gives 1
    // February 2024.
    VarDataInicial = QDate(year, m, m == 1 ? 2 : 1);
    VarDataFinal = QDate(year, m, lastDayOfMonth(m, year));
}

int preselectedMonth(const QDate& today, int exerciseYear)
{
    // For the previous month the index is the month minus 2: in May (5) of the exercise year the
    // index is 3, which is April. In January the index is 0.
    if (exerciseYear == today.year()) return today.month() == 1 ? 0 : today.month() - 2;
    if (exerciseYear < today.year()) return 11;
    return -1;
}

QStringList instructionsOfExercise(int exerciseYear)
{
    if (exerciseYear <= 2005)
        return {"Inst. Normativa 013/2004", "Inst. Normativa 014/2005 - Saúde",
                "Inst. Normativa 014/2005 - Educação"};
    if (exerciseYear == 2006)
        return {"Inst. Normativa 013/2004", "Inst. Normativa 017/2005 - Saúde",
                "Inst. Normativa 017/2005 - Educação"};
    return {"Inst. Normativa 013/2004", "Inst. Normativa 022/2007 - Saúde",
            "Inst. Normativa 022/2007 - Educação"};
}

}  // namespace velmar
