#pragma once
// Private to src/db: one field of a Firebird message (parameters or a row) and the raw
// encodings of dates, times and blobs.

#include <vector>

#include <ibase.h>
#include <firebird/Interface.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>

namespace velmar::db::fb {

struct MessageField {
    unsigned type = SQL_NULL;   // SQL_VARYING, SQL_INT64, ... (without the nullable bit)
    int subType = 0;
    unsigned length = 0;        // bytes of data (VARYING: without its two-byte length)
    int scale = 0;
    unsigned charset = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;

    bool sameLayout(const MessageField& o) const
    {
        return type == o.type && subType == o.subType && length == o.length && scale == o.scale
            && charset == o.charset;
    }
    bool isText() const { return type == SQL_TEXT || type == SQL_VARYING; }
    bool isExactNumber() const { return type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64; }
    bool isFloat() const { return type == SQL_FLOAT || type == SQL_DOUBLE || type == SQL_D_FLOAT; }
};

std::vector<MessageField> describeFields(Firebird::ThrowStatusWrapper* status, Firebird::IMessageMetadata* meta);

// Firebird counts days from 17 Nov 1858 and time in 1/10000 s since midnight.
inline ISC_DATE toIscDate(const QDate& d) { return static_cast<ISC_DATE>(d.toJulianDay() - 2400001); }
inline QDate fromIscDate(ISC_DATE d) { return QDate::fromJulianDay(static_cast<qint64>(d) + 2400001); }
inline ISC_TIME toIscTime(const QTime& t) { return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10; }
inline QTime fromIscTime(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10)); }

// Whole blob contents, and a new blob holding the given bytes.
QByteArray readBlob(Firebird::ThrowStatusWrapper* status, Firebird::IAttachment* attachment,
                    Firebird::ITransaction* transaction, ISC_QUAD id);
ISC_QUAD writeBlob(Firebird::ThrowStatusWrapper* status, Firebird::IAttachment* attachment,
                   Firebird::ITransaction* transaction, const QByteArray& bytes);

}  // namespace velmar::db::fb
