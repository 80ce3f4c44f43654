/*
 * Turns db Values into text. moneyText keeps the fewest decimals, from two up, that leave the
 * amount unchanged. timestampText adds milliseconds only when they are non-zero. describe renders
 * any Value as an SQL-like literal.
 */
#include "db/ValueText.h"

#include <QLocale>

namespace velmar::db {

QString moneyText(Currency money)
{
    // 1234.5 equals its 2-decimal rounding, so it gives "1234.50". Amounts that no shorter
    // rounding preserves use the full kScale.
    for (int decimals = 2; decimals < Currency::kScale; ++decimals) {
        if (money.rounded(decimals) == money)
            return money.toPlain(decimals);
    }
    return money.toPlain(Currency::kScale);
}

QString timestampText(const QDateTime& stamp, const QString& dateFormat)
{
    const QTime time = stamp.time();
    // A time with zero milliseconds prints as HH:mm:ss, without ".000".
    const QString clock = time.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss");
    return stamp.toString(dateFormat + QLatin1Char(' ') + clock);
}

QString describe(const Value& v)
{
    struct Describe {
        QString operator()(std::monostate) const { return QStringLiteral("NULL"); }
        QString operator()(const QString& s) const
        {
            QString quoted = s;
            // Single quotes are doubled, so O'Neil becomes 'O''Neil'.
            quoted.replace(QLatin1Char('\''), QLatin1String("''"));
            return QLatin1Char('\'') + quoted + QLatin1Char('\'');
        }
        QString operator()(std::int64_t n) const { return QString::number(n); }
        QString operator()(Currency c) const { return moneyText(c); }
        QString operator()(const QDate& d) const
        {
            // An invalid date prints as unquoted NULL, like a null value.
            return d.isValid() ? QLatin1Char('\'') + d.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'')
                               : QStringLiteral("NULL");
        }
        QString operator()(const QDateTime& t) const
        {
            return t.isValid() ? QLatin1Char('\'') + timestampText(t, QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'')
                               : QStringLiteral("NULL");
        }
        QString operator()(double d) const { return QString::number(d, 'g', QLocale::FloatingPointShortest); }
        QString operator()(const QByteArray& b) const
        {
            // Binary values show only their size, never their bytes.
            return QStringLiteral("<%1 bytes>").arg(b.size());
        }
    };
    return std::visit(Describe{}, v);
}

}  // namespace velmar::db
