/*
 * Reads user-typed text as a 64-bit whole number, blanks trimmed, raising ConversionError quoting
 * the untrimmed text otherwise.
 */
#include "data/Conversion.h"

#include "errors/ErrorHandler.h"

namespace velmar {

std::int64_t typedInteger(const QString& text)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok) throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return n;
}

}  // namespace velmar
