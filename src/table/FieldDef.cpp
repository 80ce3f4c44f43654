/*
 * Converts, checks, shows and orders the values of one field. coerce is the single gate for stored
 * values. Text reaching a non-text field goes to fromText, which parses the typed forms and hands
 * the parsed value back to coerce for the kind, width and range checks. That value is no longer
 * text, so the two calls do not loop. displayText and compare work on values that coerce has
 * already put into the field's kind, and compare falls back to collated text when two kinds
 * differ. The helpers in the anonymous namespace hold the integer limits per kind, the shared
 * Brazilian Portuguese collators, and the translation of classic date patterns into Qt's notation.
 */
#include "table/FieldDef.h"

#include <cmath>
#include <limits>

#include <QCollator>
#include <QLocale>
#include <QStringList>

#include "core/Format.h"
#include "table/DataError.h"

namespace velmar {

namespace {

// Inclusive limits of a whole-number kind. LargeInt, and any kind that is not SmallInt or Integer,
// gets the full int64 range.
struct IntRange {
    std::int64_t min;
    std::int64_t max;
};

IntRange intRange(FieldType type)
{
    switch (type) {
    case FieldType::SmallInt: return {std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
    case FieldType::Integer: return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    default: return {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
    }
}

bool isIntType(FieldType t) { return t == FieldType::SmallInt || t == FieldType::Integer || t == FieldType::LargeInt; }

// XML 1.0 cannot carry control characters other than tab, line feed and carriage return,
// so such a text could be kept in memory but not saved; it is refused at once.
bool hasControlCharacters(const QString& s)
{
    // Only UTF-16 code units below 0x20 are tested, so DEL and the C1 controls pass.
    for (QChar c : s)
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') return true;
    return false;
}

// Wall-clock value: the date and time as given, without a time zone that could move them.
QDateTime wallClock(const QDateTime& v) { return QDateTime(v.date(), v.time(), Qt::UTC); }

// Both collators are function-local statics for pt-BR, built once on first use and returned by
// reference, so every compare shares them.
const QCollator& collator(bool caseInsensitive)
{
    static const QCollator sensitive = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    static const QCollator insensitive = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return caseInsensitive ? insensitive : sensitive;
}

// Date patterns are written as the classic ones ("dd/mm/yyyy", "hh:nn"): letters are case
// insensitive, "m" after an hour and "n" are minutes. Turned into Qt's notation.
QString qtDatePattern(const QString& pattern)
{
    // Worked example: "dd/mm/yyyy hh:nn" becomes "dd/MM/yyyy hh:mm". The first m run follows d and
    // becomes months. The n run becomes minutes.
    QString out;
    // afterHour is set by a run of h and cleared by any other letter run. Separators leave it as
    // it is, so in "hh:mm" the m run is read as minutes while in "dd/mm" it is read as months.
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        // A literal in either quote kind is copied into Qt's single-quote form, with inner single
        // quotes doubled. An unclosed quote runs to the end of the pattern.
        if (c == u'"' || c == u'\'') {   // quoted literal
            const qsizetype end = pattern.indexOf(c, i + 1);
            const QString lit = pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
            out += u'\'' + QString(lit).replace(u'\'', QStringLiteral("''")) + u'\'';
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        const QChar lc = c.toLower();
        // Letters gather into runs without regard to case, so "DDmm" is two d followed by two m.
        qsizetype n = 1;
        while (i + n < pattern.size() && pattern[i + n].toLower() == lc) ++n;
        i += n;
        switch (lc.unicode()) {
        // Runs are capped at what Qt understands: "ddddd" gives "dddd". One or two y give a
        // two-digit year; three or more give four digits.
        case 'd': out += QString(std::min<qsizetype>(n, 4), u'd'); break;
        case 'y': out += n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
        // continue skips the reset at the bottom, so the hour flag reaches the next run.
        case 'h': out += QString(std::min<qsizetype>(n, 2), u'h'); afterHour = true; continue;
        case 'n': out += QString(std::min<qsizetype>(n, 2), u'm'); break;
        case 'm':
            out += afterHour ? QString(std::min<qsizetype>(n, 2), u'm') : QString(std::min<qsizetype>(n, 4), u'M');
            break;
        case 's': out += QString(std::min<qsizetype>(n, 2), u's'); break;
        case 'z': out += n >= 3 ? QStringLiteral("zzz") : QStringLiteral("z"); break;
        default:
            // Any other letter is quoted so that Qt prints it literally rather than reading it as
            // a pattern letter. Non-letters are copied as they are.
            if (c.isLetter()) out += u'\'' + QString(n, c) + u'\'';
            else out += QString(n, c);
            continue;   // separators keep an hour context ("hh:mm")
        }
        afterHour = false;
    }
    return out;
}

// Replaces every point, so it suits only plain text without grouping.
QString commaDecimal(QString plain) { return plain.replace(u'.', u','); }

// A comma makes the text Brazilian-style: points are dropped as grouping and the comma becomes the
// decimal point, so "1.234,5" gives 1234.5. Without a comma the text is read in the C locale, so
// "1.5" gives 1.5.
std::optional<double> parseFloatText(QString t)
{
    t = t.trimmed();
    if (t.contains(u',')) {
        if (t.contains(u'.')) t.remove(u'.');   // "1.234,5": the points group thousands
        t.replace(u',', u'.');
    }
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    // Non-finite results are refused, so a Float field never holds infinity or NaN.
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<bool> parseBoolText(const QString& text)
{
    // The text is trimmed and lower-cased before lookup, and "nao" covers input typed without the
    // accent. Anything outside both lists is nullopt, which fromText reports as InvalidValue.
    const QString t = text.trimmed().toLower();
    static const QStringList yes = {"true", "t", "s", "sim", "1", "y", "yes"};
    static const QStringList no = {"false", "f", "n", "não", "nao", "0", "no"};
    if (yes.contains(t)) return true;
    if (no.contains(t)) return false;
    return std::nullopt;
}

}  // namespace

// Boolean and the date kinds are not numeric, which is why MemView::sum refuses them.
bool FieldDef::isNumeric() const
{
    return isIntType(type) || type == FieldType::Float || type == FieldType::Currency || type == FieldType::Bcd;
}

QString fieldTypeDescription(FieldType type)
{
    switch (type) {
    case FieldType::SmallInt: return QStringLiteral("inteiro curto");
    case FieldType::Integer: return QStringLiteral("inteiro");
    case FieldType::LargeInt: return QStringLiteral("inteiro longo");
    case FieldType::String: return QStringLiteral("texto");
    case FieldType::Memo: return QStringLiteral("memorando");
    case FieldType::Date: return QStringLiteral("data");
    case FieldType::DateTime: return QStringLiteral("data e hora");
    case FieldType::Boolean: return QStringLiteral("lógico");
    case FieldType::Float: return QStringLiteral("número");
    case FieldType::Currency: return QStringLiteral("moeda");
    case FieldType::Bcd: return QStringLiteral("decimal");
    }
    // Every enumerator has a case above, so this return is reached only for a value outside the
    // enumeration.
    return {};
}

// The kinds match when they are equal, when both are whole-number kinds of any width, or when one
// is Currency and the other Bcd. loadPacket uses this to accept a stored column under a declared
// field.
bool compatibleFieldTypes(FieldType expected, FieldType stored)
{
    auto exact = [](FieldType t) { return t == FieldType::Currency || t == FieldType::Bcd; };
    return expected == stored || (isIntType(expected) && isIntType(stored)) || (exact(expected) && exact(stored));
}

// An int64 is taken as whole units and a double goes through fromDouble. Null, text, dates and
// booleans all fall through to a default-constructed Currency.
Currency asCurrency(const FieldValue& value)
{
    if (auto i = value.get<std::int64_t>()) return Currency::fromUnits(*i);
    if (auto c = value.get<Currency>()) return *c;
    if (auto d = value.get<double>()) return Currency::fromDouble(*d);
    return {};
}

// Text fields pass the untrimmed text to coerce, so leading and trailing spaces are kept. Other
// kinds trim the text first and treat blank text as null. Every parsed value goes back through
// coerce, so the width and range rules still apply.
FieldValue FieldDef::fromText(const QString& text, const QString& dataset) const
{
    if (isText()) return coerce(FieldValue(text), dataset);
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: {
        bool ok = false;
        // Only an optional sign followed by digits is accepted; "12.0" is refused even though it
        // is whole.
        const qlonglong v = (t.startsWith(u'+') ? t.mid(1) : t).toLongLong(&ok);
        if (!ok) throw DataError::invalidNumber(dataset, name, text);
        return coerce(FieldValue(v), dataset);
    }
    case FieldType::Float: {
        const auto d = parseFloatText(t);
        if (!d) throw DataError::invalidNumber(dataset, name, text);
        return coerce(FieldValue(*d), dataset);
    }
    case FieldType::Currency:
    case FieldType::Bcd: {
        // Currency::parse is tried first. parseExactDecimal then accepts the point-decimal and
        // exponent forms such as "1.5E-3".
        std::optional<Currency> c = Currency::parse(t);
        if (!c) c = parseExactDecimal(t);
        if (!c) throw DataError::invalidNumber(dataset, name, text);
        return coerce(FieldValue(*c), dataset);
    }
    case FieldType::Date: {
        // The first format that yields a valid date wins. An impossible day fails every format and
        // ends in InvalidDate.
        for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
            const QDate d = QDate::fromString(t, QLatin1String(f));
            if (d.isValid()) return FieldValue(d);
        }
        throw DataError::invalidDate(dataset, name, text);
    }
    case FieldType::DateTime: {
        // Full date-times are tried first, each with seconds before the form without them. A bare
        // date is then accepted as midnight.
        for (const char* f : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "d/M/yyyy h:mm:ss", "d/M/yyyy h:mm",
                              "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd hh:mm:ss"}) {
            const QDateTime d = QDateTime::fromString(t, QLatin1String(f));
            if (d.isValid()) return FieldValue(wallClock(d));
        }
        for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
            const QDate d = QDate::fromString(t, QLatin1String(f));
            if (d.isValid()) return FieldValue(QDateTime(d, QTime(0, 0), Qt::UTC));
        }
        throw DataError::invalidDate(dataset, name, text);
    }
    case FieldType::Boolean: {
        const auto b = parseBoolText(t);
        if (!b) throw DataError::invalidValue(dataset, name, QStringLiteral("\"%1\" não é verdadeiro nem falso").arg(text));
        return FieldValue(*b);
    }
    case FieldType::String:
    case FieldType::Memo: break;
    }
    return coerce(FieldValue(text), dataset);
}

FieldValue FieldDef::coerce(const FieldValue& value, const QString& dataset) const
{
    // Null passes through without any check; required is enforced only at post.
    if (value.isNull()) return {};
    // Text given to a non-text field is parsed by fromText, which calls back here with the parsed
    // kind.
    if (auto s = value.get<QString>(); s && !isText()) return fromText(*s, dataset);

    auto wrongKind = [&] {
        return DataError::invalidValue(dataset, name, QStringLiteral("o valor %1 não cabe num campo deste tipo")
                                                          .arg(value.toText()));
    };
    // Either limit may be null, which leaves that side open. For example, setRange(1, 12) on a
    // SmallInt makes 13 throw OutOfRange with "1" and "12" in the message.
    auto checkRange = [&](const FieldValue& v) {
        if (minValue.isNull() && maxValue.isNull()) return v;
        FieldDef open = *this;   // the limits themselves are converted without a range
        open.minValue = open.maxValue = FieldValue();
        const FieldValue min = open.coerce(minValue, dataset);
        const FieldValue max = open.coerce(maxValue, dataset);
        if ((!min.isNull() && compare(v, min) < 0) || (!max.isNull() && compare(v, max) > 0))
            throw DataError::outOfRange(dataset, name, displayText(v), displayText(min), displayText(max));
        return v;
    };

    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: {
        std::int64_t v = 0;
        // Doubles count only when they are finite, whole and below 9.2e18 in magnitude, so 3.0
        // gives 3 and 3.5 is refused. Money counts only when its raw value is a multiple of
        // kFactor, that is, when it has no fraction. Booleans and dates are refused.
        if (auto i = value.get<std::int64_t>()) v = *i;
        else if (auto d = value.get<double>(); d && std::isfinite(*d) && std::trunc(*d) == *d && std::fabs(*d) < 9.2e18)
            v = static_cast<std::int64_t>(*d);
        else if (auto c = value.get<Currency>(); c && c->raw() % Currency::kFactor == 0)
            v = c->raw() / Currency::kFactor;
        else throw wrongKind();
        // The kind's own width is checked before the declared range: 40000 into a SmallInt throws
        // OutOfRange between -32768 and 32767.
        const IntRange r = intRange(type);
        if (v < r.min || v > r.max)
            throw DataError::outOfRange(dataset, name, QString::number(v), QString::number(r.min), QString::number(r.max));
        return checkRange(FieldValue(v));
    }
    case FieldType::String:
    case FieldType::Memo: {
        // Non-string values become their locale-neutral text, so money of one and a half is stored
        // as "1.50".
        QString s = value.holds<QString>() ? *value.get<QString>() : value.toText();
        // Empty text is stored as null, so a required text field catches an empty string at post.
        if (s.isEmpty()) return {};
        if (hasControlCharacters(s))
            throw DataError::invalidValue(dataset, name, QStringLiteral("o texto contém caracteres de controle"));
        // Width counts UTF-16 code units. Memo has no width limit.
        if (type == FieldType::String && size > 0 && s.size() > size)
            throw DataError::textTooLong(dataset, name, int(s.size()), size);
        return FieldValue(s);
    }
    case FieldType::Date:
        if (auto d = value.get<QDate>()) return checkRange(*d);
        // A date-time given to a Date field loses its time.
        if (auto dt = value.get<QDateTime>()) return checkRange(dt->date());
        throw wrongKind();
    case FieldType::DateTime:
        if (auto dt = value.get<QDateTime>()) return checkRange(FieldValue(wallClock(*dt)));
        if (auto d = value.get<QDate>()) return checkRange(FieldValue(QDateTime(*d, QTime(0, 0), Qt::UTC)));
        throw wrongKind();
    case FieldType::Boolean:
        if (auto b = value.get<bool>()) return *b;
        // Only 0 and 1 convert from whole numbers; 2, or any double, is wrongKind.
        if (auto i = value.get<std::int64_t>(); i && (*i == 0 || *i == 1)) return *i == 1;
        throw wrongKind();
    case FieldType::Float:
        if (auto d = value.get<double>()) {
            if (!std::isfinite(*d)) throw DataError::invalidNumber(dataset, name, value.toText());
            return checkRange(*d);
        }
        if (auto i = value.get<std::int64_t>()) return checkRange(FieldValue(double(*i)));
        if (auto c = value.get<Currency>()) return checkRange(FieldValue(c->toDouble()));
        throw wrongKind();
    case FieldType::Currency:
    case FieldType::Bcd: {
        Currency c;
        try {
            // fromScaled with scale 0 reads the integer as whole units. An overflow_error from any
            // of these conversions is reported as OutOfRange with the money limits.
            if (auto i = value.get<std::int64_t>()) c = Currency::fromScaled(*i, 0);
            else if (auto m = value.get<Currency>()) c = *m;
            else if (auto d = value.get<double>()) c = Currency::fromDouble(*d);
            else throw wrongKind();
        } catch (const std::overflow_error&) {
            throw DataError::outOfRange(dataset, name, value.toText(), QStringLiteral("-922337203685477,5808"),
                                        QStringLiteral("922337203685477,5807"));
        }
        if (type == FieldType::Bcd) {
            // Bcd rounds to its own decimals only when these are fewer than kScale.
            if (decimals < Currency::kScale) c = c.rounded(decimals);
            // Worked example for bcd with precision 5 and 2 decimals: intDigits is 3 and the limit
            // is kFactor times 1000, that is 1000 in money. So 999.99 passes, while 1000 throws
            // with the range "-999,99" to "999,99". A size of 0, or fifteen or more integer
            // digits, skips this check.
            const int intDigits = size - decimals;
            if (size > 0 && intDigits >= 0 && intDigits < 15) {
                std::int64_t limit = Currency::kFactor;
                for (int i = 0; i < intDigits; ++i) limit *= 10;
                if (c.raw() >= limit || c.raw() <= -limit) {
                    const QString max = QString(intDigits, u'9') + (decimals > 0 ? u',' + QString(decimals, u'9') : QString());
                    throw DataError::outOfRange(dataset, name, commaDecimal(exactDecimalText(c)), u'-' + max, max);
                }
            }
        }
        return checkRange(FieldValue(c));
    }
    }
    // Every case above returns or throws, so only a value outside the enumeration gets here.
    throw wrongKind();
}

QString FieldDef::displayText(const FieldValue& value) const
{
    if (value.isNull()) return {};
    if (auto b = value.get<bool>()) {
        // A boolean format is "true text;false text", so "S;N" shows S or N. A format without
        // exactly one ";" falls back to True/False.
        const QStringList names = displayFormat.split(u';');
        if (names.size() == 2) return *b ? names[0] : names[1];
        return value.toText();
    }
    if (auto i = value.get<std::int64_t>())
        return displayFormat.isEmpty() ? QString::number(*i) : formatNumber(displayFormat, *i);
    // Without a format, numbers use toText with the point turned into a comma, so money of one and
    // a half shows "1,50".
    if (auto d = value.get<double>())
        return displayFormat.isEmpty() ? commaDecimal(value.toText()) : formatNumber(displayFormat, *d);
    if (auto c = value.get<Currency>())
        return displayFormat.isEmpty() ? commaDecimal(value.toText()) : formatNumber(displayFormat, *c);
    const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    // Without a format, dates keep toText's dd/MM/yyyy. With one, the classic pattern is
    // translated by qtDatePattern and rendered in pt-BR, so month names come out in Portuguese.
    if (auto d = value.get<QDate>())
        return displayFormat.isEmpty() ? value.toText() : pt.toString(*d, qtDatePattern(displayFormat));
    if (auto dt = value.get<QDateTime>())
        return displayFormat.isEmpty() ? value.toText() : pt.toString(*dt, qtDatePattern(displayFormat));
    return value.toText();
}

int FieldDef::compare(const FieldValue& a, const FieldValue& b, bool caseInsensitive) const
{
    // Null sorts before any value and equals another null: null against a value gives -1, and null
    // against null gives 0.
    if (a.isNull() || b.isNull()) return int(!a.isNull()) - int(!b.isNull());
    auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    // Pairs of the same kind compare natively in the order listed, and text uses the shared
    // collator.
    if (auto x = a.get<QString>(), y = b.get<QString>(); x && y) return collator(caseInsensitive).compare(*x, *y);
    if (auto x = a.get<std::int64_t>(), y = b.get<std::int64_t>(); x && y) return sign(*x, *y);
    if (auto x = a.get<Currency>(), y = b.get<Currency>(); x && y) return sign(*x, *y);
    if (auto x = a.get<double>(), y = b.get<double>(); x && y) return sign(*x, *y);
    if (auto x = a.get<QDate>(), y = b.get<QDate>(); x && y) return sign(*x, *y);
    if (auto x = a.get<QDateTime>(), y = b.get<QDateTime>(); x && y) return sign(*x, *y);
    if (auto x = a.get<bool>(), y = b.get<bool>(); x && y) return sign(*x, *y);
    // Mixed kinds only meet through search keys the caller did not convert: compare as text.
    return collator(caseInsensitive).compare(a.toText(), b.toText());
}

}  // namespace velmar
