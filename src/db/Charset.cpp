#include "db/Charset.h"

#include <map>

#include <QStringDecoder>
#include <QStringEncoder>

namespace velmar::db::charset {

namespace {

// Firebird character set numbers (RDB$CHARACTER_SETS) of the single-byte sets a Brazilian
// database may use, with the codec name Qt knows them by.
const char* codecName(unsigned id)
{
    switch (id) {
    case 10: return "IBM437";
    case 11: return "IBM850";
    case 13: return "IBM860";
    case 16: return "IBM00858";
    case 22: return "ISO-8859-2";
    case 39: return "ISO-8859-9";
    case 51: return "windows-1250";
    case 52: return "windows-1251";
    case 53: return "windows-1252";
    case 54: return "windows-1253";
    case 55: return "windows-1254";
    default: return nullptr;
    }
}

bool isUtf8(unsigned id) { return id == 3 || id == kUtf8; }

}  // namespace

QString decode(unsigned charsetId, const char* data, qsizetype size)
{
    if (isUtf8(charsetId))
        return QString::fromUtf8(data, size);
    if (const char* name = codecName(charsetId)) {
        // Codecs are costly to open: one per character set and thread.
        thread_local std::map<unsigned, QStringDecoder> decoders;
        auto it = decoders.find(charsetId);
        if (it == decoders.end())
            it = decoders.emplace(charsetId, QStringDecoder(name)).first;
        if (it->second.isValid()) {
            it->second.resetState();
            return it->second.decode(QByteArrayView(data, size));
        }
    }
    // NONE, ASCII, ISO8859_1 and anything unknown: one byte, one character.
    return QString::fromLatin1(data, size);
}

QByteArray encode(unsigned charsetId, const QString& text)
{
    if (isUtf8(charsetId))
        return text.toUtf8();
    if (const char* name = codecName(charsetId)) {
        thread_local std::map<unsigned, QStringEncoder> encoders;
        auto it = encoders.find(charsetId);
        if (it == encoders.end())
            it = encoders.emplace(charsetId, QStringEncoder(name)).first;
        if (it->second.isValid()) {
            it->second.resetState();
            return it->second.encode(text);
        }
    }
    return text.toLatin1();
}

int maxBytesPerChar(unsigned charsetId)
{
    switch (charsetId) {
    case 3: return 3;
    case kUtf8: return 4;
    case 5: case 6: case 44: case 56: case 57: case 67: case 68: return 2;
    case 69: return 4;
    default: return 1;
    }
}

}  // namespace velmar::db::charset
