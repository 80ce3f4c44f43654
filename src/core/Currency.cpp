/*
 * Implements Currency on its raw count of ten-thousandths. Arithmetic runs in 128-bit integers,
 * divisions round through divRound, and checked throws std::overflow_error when a result leaves
 * int64. parse builds the value from its digit characters directly, without double.
 */
#include "core/Currency.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <QStringList>

namespace velmar {

namespace {

using i128 = __int128;

constexpr std::int64_t pow10(int n)
{
    std::int64_t r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

std::int64_t checked(i128 v)
{
    if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
        throw std::overflow_error("valor monetário fora do intervalo");
    return static_cast<std::int64_t>(v);
}

// num / den rounded according to mode; den > 0.
i128 divRound(i128 num, i128 den, Rounding mode)
{
    // Division truncates toward zero, so q already answers TowardZero and r keeps num's sign.
    // Doubling |r| and comparing it with den finds the half: 25/10 gives q = 2 and twice = 10 =
    // den, so HalfAwayFromZero gives 3 while HalfEven keeps the even 2.
    i128 q = num / den;
    i128 r = num % den;
    if (r == 0 || mode == Rounding::TowardZero) return q;
    i128 twice = (r < 0 ? -r : r) * 2;
    bool away = false;
    if (twice > den) away = true;
    else if (twice == den) away = (mode == Rounding::HalfAwayFromZero) || (q % 2 != 0);
    if (away) q += (num < 0) ? -1 : 1;
    return q;
}

i128 divRoundSigned(i128 num, i128 den, Rounding mode)
{
    // divRound needs den > 0, so the sign moves to the numerator: 7 / -2 becomes -7 / 2, which
    // HalfAwayFromZero rounds to -4.
    if (den < 0) { num = -num; den = -den; }
    return divRound(num, den, mode);
}

}  // namespace

Currency Currency::fromScaled(std::int64_t scaled, int scale, Rounding mode)
{
    if (scale > 0) return fromRaw(checked(i128(scaled) * pow10(scale) * kFactor));
    int decimals = -scale;
    if (decimals <= kScale) return fromRaw(checked(i128(scaled) * pow10(kScale - decimals)));
    if (decimals > 18) return Currency();
    // More decimals are rounded away: 123456 at scale -6 (0.123456) becomes 1234.56, rounded to
    // raw 1235 (0.1235).
    return fromRaw(checked(divRound(scaled, pow10(decimals - kScale), mode)));
}

Currency Currency::fromDouble(double value)
{
    const double scaled = std::round(value * kFactor);
    // std::round takes halves away from zero; the 9.2e18 bound keeps the cast below the int64
    // maximum of about 9.22e18, and the isfinite test rejects NaN and infinities.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9.2e18)
        throw std::overflow_error("valor monetário fora do intervalo");
    return fromRaw(static_cast<std::int64_t>(scaled));
}

std::optional<Currency> Currency::parse(const QString& input)
{
    QString text = input.trimmed();
    if (text.isEmpty()) return std::nullopt;
    bool negative = false;
    if (text.startsWith(u'-')) { negative = true; text.remove(0, 1); }
    else if (text.startsWith(u'+')) text.remove(0, 1);
    if (text.isEmpty()) return std::nullopt;

    // Decimal separator: the last '.' or ',' when followed by 1..4 digits and not a
    // thousands group; with both present, the later one is the decimal separator.
    const qsizetype lastDot = text.lastIndexOf(u'.');
    const qsizetype lastComma = text.lastIndexOf(u',');
    qsizetype decPos = -1;
    QChar thousands;
    // With both separators the later one is the decimal: "1.234,56" has the comma at 5 after the
    // dot at 1, so '.' groups thousands.
    if (lastDot >= 0 && lastComma >= 0) {
        decPos = std::max(lastDot, lastComma);
        thousands = decPos == lastComma ? u'.' : u',';
        if (thousands == u',') return std::nullopt;  // "1,234.56" is not our notation
    } else if (lastComma >= 0) {
        if (text.count(u',') > 1) return std::nullopt;
        decPos = lastComma;
    } else if (lastDot >= 0) {
        // "1.234.567" with groups of three: thousands; a single "." is a decimal point
        // unless followed by exactly three digits and preceded by more groups.
        if (text.count(u'.') > 1) thousands = u'.';
        else decPos = lastDot;
    }

    // With dots only, several are thousands separators with no decimals ("1.234.567" is 1234567),
    // and a single one is always the decimal point, so "1.234" is 1.234.
    QString intPart = decPos >= 0 ? text.left(decPos) : text;
    QString fracPart = decPos >= 0 ? text.mid(decPos + 1) : QString();
    if (!thousands.isNull()) {
        // Every group after the first must have three digits and the first must be non-empty, so
        // "1.23,4" and ".234,5" fail.
        const QStringList groups = intPart.split(thousands);
        for (qsizetype i = 1; i < groups.size(); ++i)
            if (groups[i].size() != 3) return std::nullopt;
        if (groups.first().isEmpty()) return std::nullopt;
        intPart = groups.join(QString());
    }
    // One side may be empty: ",5" is 0.5 and "5," is 5.
    if (intPart.isEmpty() && fracPart.isEmpty()) return std::nullopt;
    if (fracPart.size() > kScale) return std::nullopt;
    // isDigit also accepts digits of other scripts, all above '9', so the second test keeps only
    // ASCII.
    for (QChar c : intPart) if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
    for (QChar c : fracPart) if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
    // At most 14 integer digits keeps raw below 10^18, inside int64.
    if (intPart.size() > 14) return std::nullopt;

    i128 raw = 0;
    for (QChar c : intPart) raw = raw * 10 + (c.unicode() - '0');
    raw *= kFactor;
    i128 frac = 0;
    for (QChar c : fracPart) frac = frac * 10 + (c.unicode() - '0');
    frac *= pow10(kScale - int(fracPart.size()));
    raw += frac;
    return fromRaw(checked(negative ? -raw : raw));
}

std::int64_t Currency::toScaled(int decimals, Rounding mode) const
{
    if (decimals >= kScale) return raw_;
    // raw 12350 (1.235) at two decimals: 12350 / 100 leaves 50, exactly half, so HalfAwayFromZero
    // gives 124.
    return checked(divRound(raw_, pow10(kScale - decimals), mode));
}

std::string Currency::toPlainString(int decimals) const
{
    decimals = std::clamp(decimals, 0, kScale);
    const std::int64_t scaled = toScaled(decimals);
    const bool neg = scaled < 0;
    // Work in unsigned to cover the int64 minimum.
    unsigned long long mag = neg ? 0ULL - static_cast<unsigned long long>(scaled)
                                 : static_cast<unsigned long long>(scaled);
    const unsigned long long div = static_cast<unsigned long long>(pow10(decimals));
    std::string out = std::to_string(mag / div);
    if (decimals > 0) {
        std::string frac = std::to_string(mag % div);
        out += '.' + std::string(decimals - frac.size(), '0') + frac;
    }
    return neg ? "-" + out : out;
}

Currency Currency::operator+(Currency o) const { return fromRaw(checked(i128(raw_) + o.raw_)); }
Currency Currency::operator-(Currency o) const { return fromRaw(checked(i128(raw_) - o.raw_)); }

Currency Currency::mul(Currency o, Rounding mode) const
{
    // The raw product carries eight decimals; one division by kFactor brings it back to four: 1.5
    // × 2 is 15000 × 20000 / 10000 = 30000.
    return fromRaw(checked(divRoundSigned(i128(raw_) * o.raw_, kFactor, mode)));
}

Currency Currency::mul(std::int64_t n) const { return fromRaw(checked(i128(raw_) * n)); }

Currency Currency::div(Currency o, Rounding mode) const
{
    if (o.raw_ == 0) throw std::domain_error("divisão por zero");
    // The numerator is scaled by kFactor first so the quotient keeps four decimals: 1 / 3 is 10000
    // × 10000 / 30000, rounded to 3333.
    return fromRaw(checked(divRoundSigned(i128(raw_) * kFactor, o.raw_, mode)));
}

Currency Currency::div(std::int64_t n, Rounding mode) const
{
    if (n == 0) throw std::domain_error("divisão por zero");
    return fromRaw(checked(divRoundSigned(raw_, n, mode)));
}

Currency Currency::rounded(int digits, Rounding mode) const
{
    if (digits >= kScale) return *this;
    if (digits < 0) digits = 0;
    const std::int64_t step = pow10(kScale - digits);
    // raw 10050 (1.005) to two digits: step 100, quotient 100 with remainder 50 rounds to 101,
    // times 100 is 10100 (1.01).
    return fromRaw(checked(divRound(raw_, step, mode) * step));
}

}  // namespace velmar
