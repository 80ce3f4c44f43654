#pragma once
// Calendar helpers shared by the working context and the report forms. Names come from
// fixed Portuguese tables, never from the machine's locale; an invalid date gives "".

#include <QDate>
#include <QString>
#include <QStringList>

namespace velmar {

// Last day of a month (28-31); std::out_of_range for a month outside 1..12.
int lastDayOfMonth(int month, int year);
// Integer text with leading zeros: zeroPadded("7", 2) == "07"; longer text is kept.
QString zeroPadded(const QString& text, int width);
// "Janeiro" ... "Dezembro" (capitalised, with accents): the VarMeses list.
const QStringList& monthNames();
// An item of the month list of the main window: "03 - Março" ("" outside 1..12).
QString monthListItem(int month);
// Portuguese month names of the date settings, lower case: "janeiro" ... "dezembro"
// ("" outside 1..12).
QString lowerCaseMonthName(int month);
// The pattern DD "de" MMMMM "de" YYYY: "31 de março de 2024", "01 de abril de 2024".
QString writtenDate(const QDate& date);
// The long date of Portuguese settings (day without leading zero):
// "domingo, 31 de março de 2024", "segunda-feira, 1 de abril de 2024".
QString longDate(const QDate& date);
// The short date format of the program: "dd/MM/yyyy".
QString shortDate(const QDate& date);
// 'DD.MM.YYYY', the form dates take in SQL texts shown to users.
QString dataSql(const QDate& date);

}  // namespace velmar
