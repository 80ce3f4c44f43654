#pragma once
// Display formatting with the patterns the reports use ("#,0.00;-#,0.00", "#,0.00%",
// "#,0.##", "#00", "00000", "#####"), always with "." for thousands and "," for decimals,
// whatever the machine's locale.
//
// Pattern rules:
// - Up to three sections separated by ";": positive, negative, zero. The negative section
//   receives the absolute value and supplies its own sign ("-#,0.00", " -#,#0.00"); with
//   no negative section (or an empty one) a "-" goes before the positive section. The zero
//   section is used when the value rounds to zero at the positive section's decimals; a
//   negative value that rounds to zero is printed as zero, never as "-0,00".
// - "0" is a digit that is always printed, "#" a digit printed only when significant: in
//   the integer part every placeholder from the first "0" on is mandatory ("#00" -> "07",
//   "#####" prints nothing for zero); after the decimal point "0"s are mandatory decimals
//   and "#"s optional ones ("#,0.##": 1234 -> "1.234", 1234.5 -> "1.234,5").
// - A "," in the integer part turns on thousands grouping with ".". The first "." is the
//   decimal point, printed as ",", and left out when no decimal digit follows it.
// - Any other character, and text between '...' or "...", is printed as it stands; "%"
//   is such a character: the value is already a percentage ("#,0.00%": 12.5 -> "12,50%").
// - Rounding is half away from zero. Currency and integers are formatted exactly; a double
//   is first taken at the 15 significant digits it carries, so 2.345 prints "2,35".
// - An empty pattern prints every significant decimal ("1234,5").

#include <QString>

#include "core/Currency.h"

namespace velmar {

QString formatNumber(const QString& pattern, Currency value);
QString formatNumber(const QString& pattern, double value);
QString formatNumber(const QString& pattern, std::int64_t value);
inline QString formatNumber(const QString& pattern, int value) { return formatNumber(pattern, std::int64_t(value)); }

// The money pattern of the reports, "#,0.00;-#,0.00".
inline QString formatMoney(Currency value) { return formatNumber(QStringLiteral("#,0.00;-#,0.00"), value); }

}  // namespace velmar
