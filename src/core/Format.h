#pragma once
// Display formatting with the patterns the reports use ("#,0.00;-#,0.00", "#,0.00%",
// "#,0.##", "#00", "00000", "#####"), always with "." for thousands and "," for decimals,
// whatever the machine's locale. A pattern may have up to three sections separated by ";":
// positive, negative (written without its own sign: the section supplies it), zero.
// A "%" in a section multiplies the value by 100 and prints the sign.

#include <QString>

#include "core/Currency.h"

namespace velmar {

QString formatNumber(const QString& pattern, Currency value);
QString formatNumber(const QString& pattern, double value);
QString formatNumber(const QString& pattern, std::int64_t value);

}  // namespace velmar
