/*
 * Gives FieldValue its locale-neutral text and converts money to and from exact decimal text
 * without passing through double. toText dispatches on the stored alternative with a visitor. Its
 * money branch starts from exactDecimalText and pads the result to at least two decimals.
 * parseExactDecimal builds the raw money value from the digit string and a power-of-ten shift, so
 * no rounding ever takes place.
 */
#include "table/FieldValue.h"

#include <limits>

#include <QLocale>
#include <QRegularExpression>

namespace velmar {

QString FieldValue::toText() const
{
    struct Visitor {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(std::int64_t v) const { return QString::number(v); }
        QString operator()(const QString& v) const { return v; }
        QString operator()(const QDate& v) const { return v.toString(QStringLiteral("dd/MM/yyyy")); }
        QString operator()(const QDateTime& v) const { return v.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); }
        QString operator()(bool v) const { return v ? QStringLiteral("True") : QStringLiteral("False"); }
        QString operator()(double v) const { return QString::number(v, 'g', QLocale::FloatingPointShortest); }
        QString operator()(Currency v) const
        {
            // "7" becomes "7.00" and "1.5" becomes "1.50"; "0.1234" stays as it is.
            QString t = exactDecimalText(v);
            const qsizetype dot = t.indexOf(u'.');
            if (dot < 0) return t + QStringLiteral(".00");
            if (t.size() - dot - 1 < 2) t += u'0';
            return t;
        }
    };
    return std::visit(Visitor{}, v_);
}

std::optional<Currency> parseExactDecimal(const QString& text)
{
    // The form is a sign, integer digits, an optional fraction after ".", and an optional exponent
    // of up to four digits. Either digit part may be empty, but not both, so ".5" and "5." pass.
    static const QRegularExpression form(QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?(?:[eE]([+-]?[0-9]{1,4}))?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const QString intPart = m.captured(2);
    const QString fracPart = m.captured(3);
    if (intPart.isEmpty() && fracPart.isEmpty()) return std::nullopt;

    // value = digits * 10^exponent; the raw money unit is 10^-4.
    QString digits = intPart + fracPart;
    // Worked example: "1.5E-3" gives the digits "15" and a shift of -3 - 1 + 4 = 0. That is raw
    // 15, which is 0.0015.
    int shift = (m.captured(4).isEmpty() ? 0 : m.captured(4).toInt()) - int(fracPart.size()) + Currency::kScale;
    while (digits.size() > 1 && digits.front() == u'0') digits.remove(0, 1);
    // A negative shift means digits beyond the fourth decimal, and these are dropped only while
    // they are zeros. "0.12340" becomes raw 1234, "0.12345" gives nullopt, and a zero value such
    // as "0.00000" collapses to 0.
    while (shift < 0) {   // digits below the fourth decimal must be zeros
        if (digits.isEmpty() || digits == u"0") { digits = QStringLiteral("0"); shift = 0; break; }
        if (digits.back() != u'0') return std::nullopt;
        digits.chop(1);
        ++shift;
    }
    if (digits.isEmpty()) digits = QStringLiteral("0");
    if (digits != u"0") digits += QString(shift, u'0');
    // More than 19 digits cannot fit an int64. The magnitude check then catches 19-digit values
    // above its maximum.
    if (digits.size() > 19) return std::nullopt;
    bool ok = false;
    const qulonglong magnitude = digits.toULongLong(&ok);
    if (!ok || magnitude > qulonglong(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    const auto raw = static_cast<std::int64_t>(magnitude);
    return Currency::fromRaw(m.captured(1) == u"-" ? -raw : raw);
}

QString exactDecimalText(Currency value)
{
    // Trailing zeros and a bare point are trimmed, so 1500.5000 becomes "1500.5" and 7.0000
    // becomes "7". A zero with a sign is normalised to "0".
    QString t = value.toPlain(Currency::kScale);
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
    if (t == u"-0") t = QStringLiteral("0");
    return t;
}

}  // namespace velmar
