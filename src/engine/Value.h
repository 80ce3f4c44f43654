#pragma once
// The typed value a data source hands to the report layer. It has the same alternatives as
// the database layer's value, so a row read from Firebird passes through unchanged, and money
// stays Currency from the database column to the printed page.

#include <cstdint>
#include <optional>
#include <variant>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include "core/Currency.h"

namespace velmar::engine {

using Value = std::variant<std::monostate, QString, std::int64_t, Currency, QDate, QDateTime, double, QByteArray>;

inline bool isNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }
bool isNumeric(const Value& v);
// True for a numeric zero; text, dates and null are never zero.
bool isZero(const Value& v);

// Display text. Numbers take a display pattern such as "#,0.00;-#,0.00" (an empty pattern
// prints money and fractions as "#,0.00" and integers plainly); dates take a date pattern
// such as "dd/MM/yyyy" with Portuguese month names. blankWhenZero prints a numeric zero as "".
QString formatValue(const Value& v, const QString& format = {}, bool blankWhenZero = false);
// Plain text for handlers and messages: money with "." decimals, dates as "dd/MM/yyyy".
QString toText(const Value& v);
// Money as Currency: integers convert exactly, text is parsed, doubles are rounded to four
// decimals; null and anything else give nullopt.
std::optional<Currency> toCurrency(const Value& v);

// Exact running sum: Currency + Currency and integers stay exact (an integer meeting money
// becomes money); only a double operand makes the result a double. Null adds nothing.
Value addValues(const Value& a, const Value& b);

// Equality used for group breaks: same type and same value (null equals null).
bool sameValue(const Value& a, const Value& b);

}  // namespace velmar::engine
