#pragma once
// Text in the character sets Firebird sends and expects, by Firebird's character set number.

#include <QByteArray>
#include <QString>

namespace velmar::db::charset {

constexpr unsigned kNone = 0;
constexpr unsigned kOctets = 1;
constexpr unsigned kUtf8 = 4;

QString decode(unsigned charsetId, const char* data, qsizetype size);
QByteArray encode(unsigned charsetId, const QString& text);
// Bytes per character of the character set (4 for UTF8), for the width of CHAR(n).
int maxBytesPerChar(unsigned charsetId);

}  // namespace velmar::db::charset
