/*
 * Formats numbers by a pattern of ';'-separated sections for positive, negative and zero values,
 * built from '0' and '#' placeholders, one '.', a grouping ',' and literal text. Each input first
 * becomes a Decimal of digit strings, exact for Currency and int64 and at 15 significant digits
 * for double. formatDecimal picks the section, Decimal::rounded rounds half away from zero, and
 * Section::render prints '.' between thousands and ',' as decimal comma.
 */
#include "core/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <QStringList>

namespace velmar {

namespace {

// An exact decimal as digit strings, so that no value passes through binary fractions.
struct Decimal {
    bool negative = false;
    std::string intPart;    // no leading zeros; "" for zero
    std::string fracPart;   // any length

    bool isZero() const
    {
        return intPart.empty() && fracPart.find_first_not_of('0') == std::string::npos;
    }

    // Rounds half away from zero (on the magnitude) to `decimals` decimals.
    Decimal rounded(int decimals) const
    {
        Decimal r = *this;
        // Already short enough: padded with zeros to exactly `decimals` places, so 1.5 at two
        // places becomes 1.50.
        if (int(r.fracPart.size()) <= decimals) {
            r.fracPart.append(decimals - r.fracPart.size(), '0');
            return r;
        }
        // Only the first dropped digit decides: 2.345 to two places sees '5' and goes up.
        const bool up = r.fracPart[decimals] >= '5';
        r.fracPart.resize(decimals);
        if (!up) return r;
        // The carry runs through integer and fraction digits together: 9.995 to two places turns
        // "999" into "000", a new leading 1 gives "1000", split as 10 and 00.
        std::string all = r.intPart + r.fracPart;
        int i = int(all.size()) - 1;
        while (i >= 0 && all[i] == '9') all[i--] = '0';
        if (i >= 0) ++all[i];
        else all.insert(all.begin(), '1');
        const size_t intLen = all.size() - decimals;
        r.intPart = all.substr(0, intLen);
        r.fracPart = all.substr(intLen);
        const size_t nz = r.intPart.find_first_not_of('0');
        r.intPart = nz == std::string::npos ? std::string() : r.intPart.substr(nz);
        return r;
    }
};

Decimal fromMagnitude(bool negative, unsigned long long magnitude, int scale)
{
    std::string s = std::to_string(magnitude);
    // Left-pads so at least one integer digit exists: magnitude 5 at scale 4 becomes "00005", that
    // is integer "" after stripping and fraction "0005".
    if (int(s.size()) <= scale) s.insert(0, scale - s.size() + 1, '0');
    Decimal d;
    d.negative = negative;
    d.intPart = s.substr(0, s.size() - scale);
    d.fracPart = s.substr(s.size() - scale);
    const size_t nz = d.intPart.find_first_not_of('0');
    d.intPart = nz == std::string::npos ? std::string() : d.intPart.substr(nz);
    return d;
}

Decimal fromSigned(std::int64_t value, int scale)
{
    const bool neg = value < 0;
    const unsigned long long mag = neg ? 0ULL - static_cast<unsigned long long>(value)
                                       : static_cast<unsigned long long>(value);
    return fromMagnitude(neg, mag, scale);
}

// A double at its 15 significant digits, as an exact decimal.
Decimal fromDouble(double value)
{
    char buf[64];
    // "%.14e" prints 15 significant digits: 0.1 gives "1.00000000000000e-01", so the binary error
    // of 0.1 is rounded away and the result is exactly 0.1.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    // buf: d.dddddddddddddde[+-]xx
    const std::string text(buf);
    const size_t e = text.find('e');
    std::string mantissa = text.substr(0, 1) + text.substr(2, e - 2);   // 15 digits
    const int exponent = std::stoi(text.substr(e + 1));
    Decimal d;
    // -0.0 has its sign bit set but is not treated as negative.
    d.negative = std::signbit(value) && value != 0.0;
    const int pointPos = exponent + 1;   // digits before the point
    // pointPos places the point: exponent -3 gives pointPos -2, two zeros before the mantissa;
    // exponent 20 gives 21 and appends six zeros to the 15 digits.
    if (pointPos <= 0) {
        d.fracPart = std::string(-pointPos, '0') + mantissa;
    } else if (pointPos >= int(mantissa.size())) {
        d.intPart = mantissa + std::string(pointPos - mantissa.size(), '0');
    } else {
        d.intPart = mantissa.substr(0, pointPos);
        d.fracPart = mantissa.substr(pointPos);
    }
    const size_t nz = d.intPart.find_first_not_of('0');
    d.intPart = nz == std::string::npos ? std::string() : d.intPart.substr(nz);
    return d;
}

// One section of a pattern, split into its parts.
struct Section {
    struct Token {
        bool placeholder = false;
        char digit = 0;          // '0' or '#'
        QString literal;
    };
    std::vector<Token> intTokens;    // before the decimal point (prefix literals included)
    std::vector<Token> fracTokens;   // after the decimal point (suffix literals included)
    bool hasPoint = false;
    bool grouping = false;
    int minDecimals = 0;
    int maxDecimals = 0;
    int minIntDigits = 0;

    static Section parse(const QString& text)
    {
        Section s;
        bool seenPlaceholder = false;
        bool seenZero = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            // Tokens go to intTokens until the first '.', then to fracTokens; a later '.' is plain
            // text.
            auto& tokens = s.hasPoint ? s.fracTokens : s.intTokens;
            if (c == u'\'' || c == u'"') {
                // A quote starts literal text up to the same quote character; an unclosed quote
                // takes the rest of the section.
                const qsizetype end = text.indexOf(c, i + 1);
                const qsizetype stop = end < 0 ? text.size() : end;
                tokens.push_back({false, 0, text.mid(i + 1, stop - i - 1)});
                i = stop;
            } else if (c == u'0' || c == u'#') {
                const char digit = char(c.unicode());
                tokens.push_back({true, digit, {}});
                seenPlaceholder = true;
                // In the fraction minDecimals ends at the last '0': "0.#0" gives maxDecimals 2 and
                // minDecimals 2, "0.0#" gives 2 and 1.
                if (s.hasPoint) {
                    ++s.maxDecimals;
                    if (digit == '0') s.minDecimals = s.maxDecimals;
                } else if (digit == '0' || seenZero) {
                    seenZero = true;
                    ++s.minIntDigits;
                }
            } else if (c == u'.' && !s.hasPoint) {
                s.hasPoint = true;
            } else if (c == u',' && !s.hasPoint) {
                // Grouping only counts between digits; elsewhere it is text.
                if (seenPlaceholder) s.grouping = true;
                else tokens.push_back({false, 0, QString(c)});
            } else {
                // Every other character, including a ',' after the point, is printed as it stands.
                tokens.push_back({false, 0, QString(c)});
            }
        }
        return s;
    }

    // The magnitude of `value` (already rounded to maxDecimals) written with this section.
    QString render(const Decimal& value) const
    {
        // Integer part, right to left: placeholders take digits from the units up; the
        // leftmost placeholder takes all the digits left over.
        std::string digits = value.intPart;
        if (int(digits.size()) < minIntDigits) digits.insert(0, minIntDigits - digits.size(), '0');
        int firstPlaceholder = -1;
        for (int i = 0; i < int(intTokens.size()); ++i)
            if (intTokens[i].placeholder) { firstPlaceholder = i; break; }

        QString intText;   // built reversed
        int pos = 0;       // next digit, counted from the units
        const int count = int(digits.size());
        // Digits are appended units first, so a '.' before every third one groups thousands:
        // 1234567 builds "765.432.1", reversed to "1.234.567".
        auto emitDigit = [&](int p) {
            if (grouping && p > 0 && p % 3 == 0) intText.append(u'.');
            intText.append(QChar(digits[count - 1 - p]));
        };
        for (int i = int(intTokens.size()) - 1; i >= 0; --i) {
            const Token& t = intTokens[i];
            if (!t.placeholder) {
                for (qsizetype k = t.literal.size() - 1; k >= 0; --k) intText.append(t.literal[k]);
                continue;
            }
            // The leftmost placeholder takes all remaining digits, so "#" prints 1234 whole; with
            // no digits at all, as 0.5 under "#.##", the integer part is empty and the result is
            // ",5".
            if (i == firstPlaceholder) {
                while (pos < count) emitDigit(pos++);
            } else if (pos < count) {
                emitDigit(pos++);
            }
        }
        std::reverse(intText.begin(), intText.end());

        // Decimal part, left to right: optional decimals after the last significant one are
        // left out, and the decimal comma with them when none is printed.
        int shown = int(value.fracPart.size());
        while (shown > minDecimals && value.fracPart[shown - 1] == '0') --shown;
        // For example "0.##" prints 1.5 as "1,5" and 2 as "2", while "0.00" prints 2 as "2,00".
        QString fracText;
        int index = 0;
        for (const Token& t : fracTokens) {
            if (!t.placeholder) { fracText += t.literal; continue; }
            if (index < shown) {
                // The decimal comma goes just before the first decimal digit, after any literal
                // that precedes it in the fraction.
                if (index == 0) fracText += u',';
                fracText += QChar(value.fracPart[index]);
            }
            ++index;
        }
        return intText + fracText;
    }
};

QString formatDecimal(const QString& pattern, const Decimal& value)
{
    // With no pattern, trailing zeros are dropped and zero prints "0": Currency -1.5 has fraction
    // "5000" and prints "-1,5".
    if (pattern.isEmpty()) {
        Decimal v = value;
        while (!v.fracPart.empty() && v.fracPart.back() == '0') v.fracPart.pop_back();
        QString text = v.intPart.empty() ? QStringLiteral("0") : QString::fromStdString(v.intPart);
        if (!v.fracPart.empty()) text += u',' + QString::fromStdString(v.fracPart);
        return (v.negative && !v.isZero() ? QStringLiteral("-") : QString()) + text;
    }

    // Sections are split on ";" outside quotes.
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : pattern) {
        // A ';' inside quotes does not split, and the quotes stay in the section text for
        // Section::parse.
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;

    const Section positive = Section::parse(sections.value(0));
    const Decimal atPositive = value.rounded(positive.maxDecimals);
    // A third, non-empty section replaces anything that rounds to zero at the positive section's
    // decimals: with "0.00;;'nada'" the value 0.004 prints "nada".
    if (atPositive.isZero() && sections.size() > 2 && !sections[2].isEmpty()) {
        const Section zero = Section::parse(sections[2]);
        return zero.render(value.rounded(zero.maxDecimals));
    }
    // A negative that rounds to zero falls to the positive section without a sign: -0.004 under
    // "0.00" prints "0,00".
    if (value.negative && !atPositive.isZero()) {
        if (sections.size() > 1 && !sections[1].isEmpty()) {
            // render writes the magnitude only, so the negative section must show the sign itself:
            // "0.00;(0.00)" prints -1.5 as "(1,50)".
            const Section negative = Section::parse(sections[1]);
            const Decimal atNegative = value.rounded(negative.maxDecimals);
            if (!atNegative.isZero()) return negative.render(atNegative);
            return positive.render(atPositive);
        }
        return QStringLiteral("-") + positive.render(atPositive);
    }
    return positive.render(atPositive);
}

}  // namespace

QString formatNumber(const QString& pattern, Currency value)
{
    return formatDecimal(pattern, fromSigned(value.raw(), Currency::kScale));
}

QString formatNumber(const QString& pattern, std::int64_t value)
{
    return formatDecimal(pattern, fromSigned(value, 0));
}

QString formatNumber(const QString& pattern, double value)
{
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return formatDecimal(pattern, fromDouble(value));
}

}  // namespace velmar
