#include "config/IniWriter.h"

#include <optional>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QList>
#include <QSaveFile>

namespace velmar {

namespace {

// The section a header line opens, or nullopt when the line is not a header.
std::optional<QByteArray> sectionOf(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    if (!t.startsWith('[')) return std::nullopt;
    const qsizetype end = t.indexOf(']');
    if (end < 0) return std::nullopt;
    return t.mid(1, end - 1).trimmed();
}

// The key of a "key=value" (or "key: value") line, or nullopt for comments and other lines.
std::optional<QByteArray> keyOf(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('#') || t.startsWith('[')) return std::nullopt;
    qsizetype cut = -1;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i] == '=' || t[i] == ':') {
            cut = i;
            break;
        }
    if (cut <= 0) return std::nullopt;
    return t.left(cut).trimmed();
}

bool sameName(const QByteArray& a, const QString& b) { return QString::fromUtf8(a).compare(b, Qt::CaseInsensitive) == 0; }

QByteArray keyLine(const QString& key, const QString& value) { return (key + u'=' + value).toUtf8(); }

}  // namespace

QByteArray updateIniText(const QByteArray& original, const QString& section, const IniValues& values)
{
    const QByteArray eol = original.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    // Lines without their endings; a final ending leaves an empty last element, dropped here.
    QList<QByteArray> lines = original.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    for (QByteArray& l : lines)
        if (l.endsWith('\r')) l.chop(1);

    std::vector<bool> done(values.size(), false);
    bool inSection = false;
    qsizetype sectionFound = -1;   // line after which missing keys go
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A byte order mark before the first line is not part of it.
        const QByteArray line = i == 0 && lines[i].startsWith("\xEF\xBB\xBF") ? lines[i].mid(3) : lines[i];
        if (auto s = sectionOf(line)) {
            inSection = sameName(*s, section);
            if (inSection && sectionFound < 0) sectionFound = i;
            continue;
        }
        if (!inSection) continue;
        const auto key = keyOf(line);
        if (!key) continue;
        for (std::size_t v = 0; v < values.size(); ++v) {
            if (done[v] || !sameName(*key, values[v].first)) continue;
            lines[i] = keyLine(values[v].first, values[v].second);
            done[v] = true;
        }
    }

    // Missing keys go after the last key line of the first matching section.
    QList<QByteArray> missing;
    for (std::size_t v = 0; v < values.size(); ++v)
        if (!done[v]) missing << keyLine(values[v].first, values[v].second);
    if (!missing.isEmpty()) {
        if (sectionFound < 0) {
            if (!lines.isEmpty() && !lines.back().trimmed().isEmpty()) lines << QByteArray();
            lines << ('[' + section.toUtf8() + ']');
            lines << missing;
        } else {
            qsizetype at = sectionFound;
            for (qsizetype i = sectionFound + 1; i < lines.size() && !sectionOf(lines[i]); ++i)
                if (!lines[i].trimmed().isEmpty()) at = i;
            for (qsizetype k = 0; k < missing.size(); ++k) lines.insert(at + 1 + k, missing[k]);
        }
    }

    QByteArray out;
    for (const QByteArray& l : lines) out += l + eol;
    return out;
}

void writeIniKeys(const QString& path, const QString& section, const IniValues& values)
{
    const QString shown = QDir::toNativeSeparators(path);
    QByteArray original;
    QFile in(path);
    if (in.exists()) {
        if (!in.open(QIODevice::ReadOnly))
            throw std::runtime_error(("Não foi possível ler o arquivo " + shown + ": " + in.errorString()).toStdString());
        original = in.readAll();
        if (in.error() != QFileDevice::NoError)
            throw std::runtime_error(("Não foi possível ler o arquivo " + shown + ": " + in.errorString()).toStdString());
        in.close();
    }
    const QByteArray text = updateIniText(original, section, values);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        throw std::runtime_error(("Não foi possível gravar o arquivo " + shown + ": " + out.errorString()).toStdString());
}

}  // namespace velmar
