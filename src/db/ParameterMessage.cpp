/*
 * Turns bound Values into the input message Firebird executes a statement with. The statement's
 * described parameter layout is kept. On each fill() the layout each value needs is worked out,
 * and when any field differs from the current one the metadata is rebuilt from the described one
 * and the buffer resized; only then are null indicators and values written. Text travels as
 * VARCHAR in its target character set, money as scaled INT64, double or text depending on the
 * target, and blobs as newly written blob ids.
 */
#include "db/ParameterMessage.h"

#include <cstring>

#include "db/Charset.h"
#include "db/FbInternal.h"
#include "db/ValueText.h"

namespace velmar::db::fb {

using namespace Firebird;

namespace {

constexpr qsizetype kMaxVarying = 32765;   // longest VARCHAR Firebird accepts, in bytes
constexpr long kStringTruncation = 335544321;   // isc_arith_except, as Firebird reports truncation

// Invalid dates and timestamps are sent as NULL, like an empty Value.
bool isNullValue(const Value& v)
{
    if (std::holds_alternative<std::monostate>(v))
        return true;
    if (const auto* d = std::get_if<QDate>(&v))
        return !d->isValid();
    if (const auto* t = std::get_if<QDateTime>(&v))
        return !t->isValid();
    return false;
}

// memcpy writes into the byte buffer without assuming the offset is aligned for T.
template <class T>
void put(unsigned char* at, T value) { std::memcpy(at, &value, sizeof value); }

MessageField fixed(unsigned type, unsigned length, int scale = 0)
{
    MessageField f;
    f.type = type;
    f.length = length;
    f.scale = scale;
    return f;
}

}  // namespace

ParameterMessage::ParameterMessage(ThrowStatusWrapper* status, IMessageMetadata* described, unsigned connectionCharset)
    : describedMeta_(described)
    , described_(describeFields(status, described))
    , fields_(described_)
    , connectionCharset_(connectionCharset)
{
    // The described metadata is kept to build every later layout from, and it is released in the
    // destructor.
    describedMeta_->addRef();
}

ParameterMessage::~ParameterMessage()
{
    if (sent_)
        sent_->release();
    describedMeta_->release();
}

// The bytes a text-like value travels as: text in the character set of its field, money
// written out for a text parameter, raw bytes as they are.
static QByteArray payloadOf(const Value& value, const MessageField& described, unsigned connectionCharset)
{
    if (const auto* s = std::get_if<QString>(&value)) {
        // A text field gets its own character set; any other field given text (a number or blob
        // parameter) gets the connection's.
        const unsigned charset = described.isText() ? described.charset : connectionCharset;
        return charset::encode(charset, *s);
    }
    if (const auto* b = std::get_if<QByteArray>(&value))
        return *b;
    // Money bound to a text field travels as its written-out text; for any other field it needs no
    // payload.
    if (const auto* c = std::get_if<Currency>(&value); c && described.isText())
        return moneyText(*c).toLatin1();
    return {};
}

MessageField ParameterMessage::wanted(unsigned index, const Value& value, const QByteArray& payload) const
{
    const MessageField& d = described_[index];
    const MessageField& current = fields_[index];

    auto varying = [&](unsigned charset) {
        if (payload.size() > kMaxVarying)
            throw DbError(kStringTruncation,
                          QStringLiteral("O valor do parâmetro %1 tem %2 bytes; o limite é %3.")
                              .arg(index + 1).arg(payload.size()).arg(kMaxVarying));
        // Room starts from the declared text length and never shrinks below the current VARYING
        // width in the same character set, so a shorter value keeps the layout. E.g. VARCHAR(40)
        // with 100 bytes: 100 > 40 gives max(200, 64) = 200; a later 150-byte value fits in 200
        // and changes nothing.
        unsigned room = d.isText() ? d.length : 0;
        if (current.type == SQL_VARYING && current.charset == charset)
            room = std::max(room, current.length);
        if (payload.size() > qsizetype(room))   // grow with headroom, so longer texts seldom re-lay out
            room = static_cast<unsigned>(std::min(kMaxVarying, std::max(payload.size() * 2, qsizetype(64))));
        MessageField f;
        f.type = SQL_VARYING;
        f.length = room;
        f.charset = charset;
        return f;
    };

    struct Visitor {
        const MessageField& d;
        const MessageField& current;
        decltype(varying)& text;
        unsigned connectionCharset;

        // NULL keeps whatever layout is current, so binding NULL never forces a re-layout.
        MessageField operator()(std::monostate) const { return current; }
        MessageField operator()(const QString&) const
        {
            // A blob parameter keeps its described layout; the text is written as a new blob in
            // write().
            if (d.type == SQL_BLOB)
                return d;
            return text(d.isText() ? d.charset : connectionCharset);
        }
        MessageField operator()(std::int64_t) const
        {
            return d.type == SQL_BOOLEAN ? fixed(SQL_BOOLEAN, 1) : fixed(SQL_INT64, 8);
        }
        // E.g. a NUMERIC(15,2) parameter, scale -2, gets INT64 at scale -2; a float target gets a
        // double, and a text target gets the written-out amount.
        MessageField operator()(Currency) const
        {
            // Rounded here to the parameter's own scale, half away from zero, so that Firebird
            // receives exactly the value to store.
            if (d.isExactNumber() && d.scale <= 0 && d.scale >= -Currency::kScale)
                return fixed(SQL_INT64, 8, d.scale);
            if (d.isFloat())
                return fixed(SQL_DOUBLE, 8);
            if (d.isText())
                return text(d.charset);
            // Any other target, including an exact number with more decimals than Currency keeps,
            // gets INT64 at Currency's own scale.
            return fixed(SQL_INT64, 8, -Currency::kScale);
        }
        MessageField operator()(const QDate& date) const
        {
            if (!date.isValid())
                return current;
            // A date bound to a TIMESTAMP parameter becomes a timestamp at midnight, since write()
            // leaves its time at zero.
            return d.type == SQL_TIMESTAMP ? fixed(SQL_TIMESTAMP, 8) : fixed(SQL_TYPE_DATE, 4);
        }
        MessageField operator()(const QDateTime& stamp) const
        {
            return stamp.isValid() ? fixed(SQL_TIMESTAMP, 8) : current;
        }
        MessageField operator()(double) const { return fixed(SQL_DOUBLE, 8); }
        MessageField operator()(const QByteArray&) const
        {
            if (d.type == SQL_BLOB)
                return d;
            return text(d.isText() ? d.charset : charset::kOctets);
        }
    };
    return std::visit(Visitor{d, current, varying, connectionCharset_}, value);
}

void ParameterMessage::relayout(ThrowStatusWrapper* status, const std::vector<MessageField>& fields)
{
    // The builder starts from the described metadata, so the field count stays the same; each
    // field gets the type, length, subtype, character set and scale asked for.
    IMetadataBuilder* builder = describedMeta_->getBuilder(status);
    IMessageMetadata* meta = nullptr;
    try {
        for (unsigned i = 0; i < fields.size(); ++i) {
            const MessageField& f = fields[i];
            builder->setType(status, i, f.type);
            builder->setLength(status, i, f.length);
            builder->setSubType(status, i, f.subType);
            builder->setCharSet(status, i, f.charset);
            builder->setScale(status, i, f.scale);
        }
        meta = builder->getMetadata(status);
        builder->release();
        builder = nullptr;
        // Offsets come from the built metadata, and the buffer is zeroed at its new length; fill()
        // then writes every value into it.
        fields_ = describeFields(status, meta);
        buffer_.assign(meta->getMessageLength(status), 0);
    } catch (...) {
        if (builder)
            builder->release();
        if (meta)
            meta->release();
        throw;
    }
    if (sent_)
        sent_->release();
    sent_ = meta;
}

void ParameterMessage::fill(ThrowStatusWrapper* status, const std::vector<Value>& values,
                            IAttachment* attachment, ITransaction* transaction)
{
    std::vector<QByteArray> payloads(values.size());
    std::vector<MessageField> layout(values.size());
    // The first fill always lays out, since no metadata has been sent yet.
    bool changed = sent_ == nullptr;
    for (unsigned i = 0; i < values.size(); ++i) {
        // Payloads are encoded once and serve both for choosing the layout and for writing.
        payloads[i] = payloadOf(values[i], described_[i], connectionCharset_);
        layout[i] = wanted(i, values[i], payloads[i]);
        changed = changed || !layout[i].sameLayout(fields_[i]);
    }
    if (changed)
        relayout(status, layout);
    for (unsigned i = 0; i < values.size(); ++i)
        write(status, i, values[i], payloads[i], attachment, transaction);
}

void ParameterMessage::write(ThrowStatusWrapper* status, unsigned index, const Value& value, const QByteArray& payload,
                             IAttachment* attachment, ITransaction* transaction)
{
    const MessageField& f = fields_[index];
    unsigned char* const at = buffer_.data() + f.offset;
    const bool null = isNullValue(value);
    // The null indicator is -1 for NULL and 0 otherwise; a NULL value leaves its data bytes as
    // they are.
    put<ISC_SHORT>(buffer_.data() + f.nullOffset, null ? -1 : 0);
    if (null)
        return;

    switch (f.type) {
    case SQL_VARYING:
        // A two-byte length, then the bytes; wanted() already made the field's room at least the
        // payload size.
        put<ISC_USHORT>(at, static_cast<ISC_USHORT>(payload.size()));
        std::memcpy(at + sizeof(ISC_USHORT), payload.constData(), payload.size());
        break;
    case SQL_INT64:
        // At Currency's own scale the raw value goes as is; otherwise it is rescaled to the
        // parameter's scale.
        if (const auto* c = std::get_if<Currency>(&value))
            put<ISC_INT64>(at, f.scale == -Currency::kScale ? c->raw() : c->toScaled(-f.scale));
        else
            put<ISC_INT64>(at, std::get<std::int64_t>(value));
        break;
    case SQL_BOOLEAN:
        put<FB_BOOLEAN>(at, std::get<std::int64_t>(value) != 0 ? FB_TRUE : FB_FALSE);
        break;
    case SQL_DOUBLE:
        if (const auto* c = std::get_if<Currency>(&value))
            put<double>(at, c->toDouble());
        else
            put<double>(at, std::get<double>(value));
        break;
    case SQL_TYPE_DATE:
        put<ISC_DATE>(at, toIscDate(std::get<QDate>(value)));
        break;
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP stamp{};
        if (const auto* d = std::get_if<QDate>(&value)) {
            stamp.timestamp_date = toIscDate(*d);
        } else {
            const QDateTime& t = std::get<QDateTime>(value);
            stamp.timestamp_date = toIscDate(t.date());
            stamp.timestamp_time = toIscTime(t.time());
        }
        put(at, stamp);
        break;
    }
    case SQL_BLOB:
        put(at, writeBlob(status, attachment, transaction, payload));
        break;
    default:
        throw DbError(0, QStringLiteral("Tipo de parâmetro não suportado (%1).").arg(f.type));
    }
}

}  // namespace velmar::db::fb
