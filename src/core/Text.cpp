/*
 * Upper-cases only ASCII a to z by shifting each code unit, leaving others unchanged.
 */
#include "core/Text.h"

namespace velmar {

QString asciiUpper(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    return out;
}

}  // namespace velmar
