/*
 * Builds Portuguese date and month texts from fixed name tables, padding day, month and year
 * through zeroPadded, so the result never depends on the machine's locale. Each date formatter
 * checks the QDate before touching the tables, and the month lookups check 1..12 before indexing
 * them.
 */
#include "core/Dates.h"

#include <stdexcept>

namespace velmar {

namespace {

// Fixed Portuguese tables: the machine's locale never changes what a report prints.
const QStringList& lowerCaseNames()
{
    static const QStringList names{"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                                   "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
    return names;
}

// Indexed by QDate::dayOfWeek() - 1 (Monday first).
const QStringList& dayNames()
{
    static const QStringList names{"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                   "sexta-feira", "sábado", "domingo"};
    return names;
}

// Two places: 7 gives "07", 12 stays "12".
QString twoDigits(int n) { return zeroPadded(QString::number(n), 2); }

}  // namespace

int lastDayOfMonth(int month, int year)
{
    if (month < 1 || month > 12) throw std::out_of_range("mês inválido: " + std::to_string(month));
    // daysInMonth follows leap years: lastDayOfMonth(2, 2024) is 29 and lastDayOfMonth(2, 2023) is
    // 28.
    return QDate(year, month, 1).daysInMonth();
}

QString zeroPadded(const QString& text, int width)
{
    return text.size() >= width ? text : QString(width - text.size(), u'0') + text;
}

const QStringList& monthNames()
{
    static const QStringList names{"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                                   "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    return names;
}

QString monthListItem(int month)
{
    if (month < 1 || month > 12) return {};
    return twoDigits(month) + " - " + monthNames().at(month - 1);
}

QString lowerCaseMonthName(int month)
{
    if (month < 1 || month > 12) return {};
    return lowerCaseNames().at(month - 1);
}

QString writtenDate(const QDate& date)
{
    if (!date.isValid()) return {};
    // Years are padded to four digits, so year 800 prints "0800".
    return twoDigits(date.day()) + " de " + lowerCaseMonthName(date.month()) + " de " +
           zeroPadded(QString::number(date.year()), 4);
}

QString longDate(const QDate& date)
{
    if (!date.isValid()) return {};
    return dayNames().at(date.dayOfWeek() - 1) + ", " + QString::number(date.day()) + " de " +
           lowerCaseMonthName(date.month()) + " de " + zeroPadded(QString::number(date.year()), 4);
}

QString shortDate(const QDate& date)
{
    if (!date.isValid()) return {};
    return twoDigits(date.day()) + "/" + twoDigits(date.month()) + "/" +
           zeroPadded(QString::number(date.year()), 4);
}

QString dataSql(const QDate& date)
{
    if (!date.isValid()) return {};
    // The same fields as shortDate joined by dots: 5 March 2024 gives "05.03.2024".
    return twoDigits(date.day()) + "." + twoDigits(date.month()) + "." +
           zeroPadded(QString::number(date.year()), 4);
}

}  // namespace velmar
