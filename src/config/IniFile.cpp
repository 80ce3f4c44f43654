#include "config/IniFile.h"

#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <ini.h>

namespace velmar {

namespace {

QString decodeText(const QByteArray& bytes)
{
    // A byte-order mark says the encoding (Notepad saves "Unicode" as UTF-16 with one).
    for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE, QStringConverter::Utf32LE,
                                QStringConverter::Utf32BE}) {
        if (QStringConverter::encodingForData(bytes) != encoding) continue;
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
        QString text = decoder(bytes);
        const int unit = encoding == QStringConverter::Utf16LE || encoding == QStringConverter::Utf16BE ? 2 : 4;
        if (decoder.hasError() || bytes.size() % unit != 0)
            throw std::runtime_error("o arquivo não está em UTF-16/UTF-32 válido");
        if (text.startsWith(QChar::ByteOrderMark)) text.remove(0, 1);
        return text;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    // Files written on Windows: Windows-1252, which differs from Latin-1 only in 0x80-0x9F.
    static const char16_t cp1252[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    text.clear();
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(b >= 0x80 && b < 0xA0 ? QChar(cp1252[b - 0x80]) : QChar(b));
    }
    return text;
}

QString keyOf(const QString& section, const QString& key)
{
    return section.toLower() + u'\n' + key.toLower();
}

int collect(void* user, const char* section, const char* name, const char* value)
{
    auto* values = static_cast<QHash<QString, QString>*>(user);
    const QString k = keyOf(QString::fromUtf8(section), QString::fromUtf8(name));
    if (!values->contains(k)) values->insert(k, QString::fromUtf8(value));
    return 1;   // keep going past lines that are not key=value
}

}  // namespace

IniFile IniFile::parse(const QByteArray& bytes)
{
    // The parser works on UTF-8; leading blanks are dropped so that an indented line is a
    // line of its own and not the continuation of the value above.
    // A line longer than the parser takes would be cut in two; it is skipped whole instead.
    const QStringList lines = decodeText(bytes).split(u'\n');
    QByteArray normalised;
    for (const QString& line : lines) {
        const QByteArray utf8 = line.trimmed().toUtf8();
        if (utf8.size() < INI_MAX_LINE - 1) normalised += utf8 + '\n';
    }
    IniFile ini;
    ini_parse_string(normalised.constData(), collect, &ini.values_);
    ini.exists_ = true;
    return ini;
}

IniFile IniFile::load(const QString& path)
{
    QFile file(path);
    if (!file.exists()) return {};
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Não foi possível ler o arquivo " + QDir::toNativeSeparators(path) + ": " +
                                  file.errorString()).toStdString());
    try {
        return parse(file.readAll());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(("Não foi possível ler o arquivo " + QDir::toNativeSeparators(path) + ": " +
                                  QString::fromUtf8(e.what())).toStdString());
    }
}

std::optional<QString> IniFile::find(const QString& section, const QString& key) const
{
    const auto it = values_.constFind(keyOf(section, key));
    if (it == values_.constEnd()) return std::nullopt;
    return *it;
}

QString findFileIgnoringCase(const QString& directory, const QString& name)
{
    const QDir dir(directory.isEmpty() ? QStringLiteral(".") : directory);
    const QString exact = dir.filePath(name);
    if (QFileInfo::exists(exact)) return exact;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return exact;
}

}  // namespace velmar
