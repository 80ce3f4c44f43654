/*
 * Implements the operations on Value: numeric and zero tests, display text through formatNumber
 * and a Brazilian Portuguese locale, plain text, conversion to Currency, running sums and
 * group-break equality. Each function dispatches on the held alternative with get_if or
 * std::visit. formatValue relies on isZero, and addValues relies on isNumeric and toCurrency.
 */
#include "engine/Value.h"

#include <QLocale>

#include "core/Format.h"

namespace velmar::engine {

namespace {
// Used by formatValue for Currency and double values whose format is empty. Integers print with
// QString::number instead.
const QString kDefaultMoneyPattern = QStringLiteral("#,0.00");
// A function-local static, so the locale is built once, on first use, and then shared by every
// date and date-time format.
const QLocale& portuguese()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}
}  // namespace

bool isNumeric(const Value& v)
{
    return std::holds_alternative<std::int64_t>(v) || std::holds_alternative<Currency>(v)
        || std::holds_alternative<double>(v);
}

bool isZero(const Value& v)
{
    if (auto i = std::get_if<std::int64_t>(&v)) return *i == 0;
    if (auto c = std::get_if<Currency>(&v)) return c->isZero();
    if (auto d = std::get_if<double>(&v)) return *d == 0.0;
    return false;
}

QString formatValue(const Value& v, const QString& format, bool blankWhenZero)
{
    // The zero test comes before any formatting, so a zero of any numeric kind prints as ""
    // whatever the pattern is.
    if (blankWhenZero && isZero(v)) return {};
    return std::visit([&](const auto& x) -> QString {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) return {};
        else if constexpr (std::is_same_v<T, QString>) return x;
        else if constexpr (std::is_same_v<T, std::int64_t>)
            return format.isEmpty() ? QString::number(x) : formatNumber(format, x);
        else if constexpr (std::is_same_v<T, Currency>)
            return formatNumber(format.isEmpty() ? kDefaultMoneyPattern : format, x);
        else if constexpr (std::is_same_v<T, double>)
            return formatNumber(format.isEmpty() ? kDefaultMoneyPattern : format, x);
        else if constexpr (std::is_same_v<T, QDate>)
            return portuguese().toString(x, format.isEmpty() ? QStringLiteral("dd/MM/yyyy") : format);
        else if constexpr (std::is_same_v<T, QDateTime>)
            return portuguese().toString(x, format.isEmpty() ? QStringLiteral("dd/MM/yyyy hh:mm") : format);
        else return QString::fromUtf8(x);
    }, v);
}

QString toText(const Value& v)
{
    // Unlike formatValue, this ignores patterns and locale. Currency prints with two decimals
    // through toPlain, and a double prints with up to 15 significant digits.
    return std::visit([](const auto& x) -> QString {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) return {};
        else if constexpr (std::is_same_v<T, QString>) return x;
        else if constexpr (std::is_same_v<T, std::int64_t>) return QString::number(x);
        else if constexpr (std::is_same_v<T, Currency>) return x.toPlain(2);
        else if constexpr (std::is_same_v<T, double>) return QString::number(x, 'g', 15);
        else if constexpr (std::is_same_v<T, QDate>) return x.toString(QStringLiteral("dd/MM/yyyy"));
        else if constexpr (std::is_same_v<T, QDateTime>) return x.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        else return QString::fromUtf8(x);
    }, v);
}

std::optional<Currency> toCurrency(const Value& v)
{
    if (auto c = std::get_if<Currency>(&v)) return *c;
    if (auto i = std::get_if<std::int64_t>(&v)) return Currency::fromUnits(*i);
    if (auto d = std::get_if<double>(&v)) return Currency::fromDouble(*d);
    // Surrounding blanks are trimmed before parsing, so " 12.50 " is parsed as "12.50". Dates and
    // bytes fall through to nullopt.
    if (auto s = std::get_if<QString>(&v)) return Currency::parse(s->trimmed());
    return std::nullopt;
}

Value addValues(const Value& a, const Value& b)
{
    // A null left side takes the right side only when that side is numeric. So null + text stays
    // null, while null + int 5 gives int 5.
    if (isNull(a)) return isNumeric(b) ? b : Value{};
    // A null or non-numeric right side leaves the sum unchanged. Text + int 5 keeps the text.
    if (isNull(b) || !isNumeric(b)) return a;
    // A non-numeric left side meeting a numeric right side is replaced by it. Text + int 5 gives
    // int 5.
    if (!isNumeric(a)) return b;
    if (std::holds_alternative<double>(a) || std::holds_alternative<double>(b)) {
        auto asDouble = [](const Value& v) {
            if (auto d = std::get_if<double>(&v)) return *d;
            if (auto i = std::get_if<std::int64_t>(&v)) return double(*i);
            return std::get<Currency>(v).toDouble();
        };
        return asDouble(a) + asDouble(b);
    }
    // Only int + int stays an integer.
    if (std::holds_alternative<std::int64_t>(a) && std::holds_alternative<std::int64_t>(b))
        return std::get<std::int64_t>(a) + std::get<std::int64_t>(b);
    // The remaining pairs are int + Currency and Currency + Currency. Both sides are numeric at
    // this point, so toCurrency yields a value and the dereference holds, and the sum is Currency.
    return *toCurrency(a) + *toCurrency(b);
}

bool sameValue(const Value& a, const Value& b)
{
    // Uses variant equality, so int 1 and Currency 1 differ because their alternatives differ, and
    // two nulls compare equal.
    return a == b;
}

}  // namespace velmar::engine
