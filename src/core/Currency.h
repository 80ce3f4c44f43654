#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

#include <QString>

namespace velmar {

// How a result that falls between two representable values is rounded.
enum class Rounding {
    HalfAwayFromZero,   // 2.345 -> 2.35, -2.345 -> -2.35 (what accountants expect)
    HalfEven,           // banker's rounding
    TowardZero,         // truncation
};

// Exact money: a signed fixed-point number with four decimals held in an int64
// (the range is about ±922 trillion). Database NUMERIC/DECIMAL values enter as
// scaled integers and never pass through double.
class Currency {
public:
    static constexpr int kScale = 4;
    static constexpr std::int64_t kFactor = 10000;

    constexpr Currency() = default;

    // From a whole number of units (reais).
    static constexpr Currency fromUnits(std::int64_t units) { return fromRaw(units * kFactor); }
    // From the internal representation: value * 10^4.
    static constexpr Currency fromRaw(std::int64_t raw) { Currency c; c.raw_ = raw; return c; }
    // From a scaled integer as Firebird returns NUMERIC/DECIMAL: value = scaled * 10^scale
    // (scale is zero or negative). Extra decimals beyond four are rounded.
    static Currency fromScaled(std::int64_t scaled, int scale, Rounding mode = Rounding::HalfAwayFromZero);
    // From DOUBLE PRECISION: rounded to four decimals.
    static Currency fromDouble(double value);
    // Parses "1234.56", "-0,01", "1.234.567,89" (Brazilian thousands), "1,234,567.89" is not accepted.
    // Accepts either "." or "," as the decimal separator when only one of them appears once
    // at the decimal position; returns nullopt on anything else.
    static std::optional<Currency> parse(const QString& text);

    constexpr std::int64_t raw() const { return raw_; }
    // The value as a scaled integer with the given number of decimals (0..4), rounded.
    std::int64_t toScaled(int decimals, Rounding mode = Rounding::HalfAwayFromZero) const;
    // Only for display-neutral uses such as percentages of a chart; never for sums.
    double toDouble() const { return static_cast<double>(raw_) / kFactor; }
    constexpr bool isZero() const { return raw_ == 0; }
    constexpr bool isNegative() const { return raw_ < 0; }

    // Plain text with '.' as decimal point and exactly `decimals` decimals ("-1234.50").
    std::string toPlainString(int decimals = 2) const;
    QString toPlain(int decimals = 2) const { return QString::fromStdString(toPlainString(decimals)); }

    constexpr Currency operator-() const { return fromRaw(-raw_); }
    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency& operator+=(Currency o) { *this = *this + o; return *this; }
    Currency& operator-=(Currency o) { *this = *this - o; return *this; }

    // Multiplication and division round the exact result to four decimals.
    Currency mul(Currency o, Rounding mode = Rounding::HalfAwayFromZero) const;
    Currency mul(std::int64_t n) const;
    // Throws std::domain_error on division by zero.
    Currency div(Currency o, Rounding mode = Rounding::HalfAwayFromZero) const;
    Currency div(std::int64_t n, Rounding mode = Rounding::HalfAwayFromZero) const;

    // Decimal rounding to `digits` decimals (0..4): RoundTo(2, 1.005) == 1.01.
    Currency rounded(int digits, Rounding mode = Rounding::HalfAwayFromZero) const;

    constexpr auto operator<=>(const Currency&) const = default;

private:
    std::int64_t raw_ = 0;
};

// The shared "decimal rounding (digits, value)" helper of the report forms.
inline Currency roundedTo(int digits, Currency value) { return value.rounded(digits); }

}  // namespace velmar
