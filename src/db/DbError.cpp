/*
 * Builds DbError values and provides the Firebird master and util interfaces, each fetched once.
 * toDbError turns a failed call's status into a DbError: it collects the gds codes from the status
 * vector, formats the server's text and reads the SQLSTATE. The first code becomes the error's own
 * code.
 */
#include <algorithm>

#include <ibase.h>

#include "db/FbInternal.h"

namespace velmar::db {

DbError::DbError(long gdsCode, const QString& text, const QString& sqlState, std::vector<long> allCodes)
    : std::runtime_error(text.toStdString())
    , codes(std::move(allCodes))
    , gdsCode_(gdsCode)
    , text_(text)
    , sqlState_(sqlState)
{
    // A single code given without the list still lets hasCode() find it; code 0 leaves the list
    // empty.
    if (codes.empty() && gdsCode != 0)
        codes.push_back(gdsCode);
}

bool DbError::hasCode(long code) const
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

namespace fb {

Firebird::IMaster* master()
{
    static Firebird::IMaster* const instance = Firebird::fb_get_master_interface();
    return instance;
}

Firebird::IUtil* util()
{
    static Firebird::IUtil* const instance = master()->getUtilInterface();
    return instance;
}

namespace {

std::vector<long> gdsCodes(const intptr_t* vector)
{
    std::vector<long> codes;
    // Each entry is a tag followed by its arguments: isc_arg_cstring carries two (length and
    // pointer), the others one. E.g. gds A, string s, gds B, end yields {A, B}.
    for (const intptr_t* v = vector; v && *v != isc_arg_end;) {
        switch (*v) {
        case isc_arg_gds:
            codes.push_back(static_cast<long>(v[1]));
            v += 2;
            break;
        case isc_arg_cstring:   // length and pointer
            v += 3;
            break;
        default:                // one argument: string, number, interpreted text, sql state...
            v += 2;
            break;
        }
    }
    return codes;
}

}  // namespace

DbError toDbError(const Firebird::IStatus* status)
{
    const intptr_t* vector = status->getErrors();
    std::vector<long> codes = gdsCodes(vector);

    // formatStatus wants a mutable status; it only reads it.
    auto* readable = const_cast<Firebird::IStatus*>(status);
    char buffer[8192];
    unsigned length = util()->formatStatus(buffer, sizeof buffer, readable);
    // Clamped so the text stays inside the buffer; strnlen then stops at the terminator.
    length = std::min<unsigned>(length, sizeof buffer - 1);
    QByteArray raw(buffer, static_cast<qsizetype>(strnlen(buffer, length)));
    // Names inside messages come in the connection character set (UTF8 by default).
    QString text = QString::fromUtf8(raw);
    // Bytes that are not valid UTF-8 are read as Latin-1 instead, one character per byte.
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(raw);
    text = text.trimmed();

    char state[6] = {};
    fb_sqlstate(state, reinterpret_cast<const ISC_STATUS*>(vector));

    long first = codes.empty() ? 0 : codes.front();
    return DbError(first, text, QString::fromLatin1(state), std::move(codes));
}

}  // namespace fb
}  // namespace velmar::db
