#pragma once
// Reading INI files as the Windows programs that share them do: section and key names
// without regard to case, values raw (a path keeps its backslashes), the first occurrence of
// a key wins, lines that are not "key=value" are skipped. Leading blanks of a line are
// ignored (they never continue the previous value).

#include <optional>

#include <QHash>
#include <QString>

namespace velmar {

class IniFile {
public:
    // Reads `path`. A missing file gives an empty IniFile (every key takes its default);
    // a file that exists but cannot be read throws std::runtime_error naming it.
    static IniFile load(const QString& path);
    // Parses INI text (UTF-8, or Windows-1252 when it is not valid UTF-8).
    static IniFile parse(const QByteArray& text);

    bool exists() const { return exists_; }
    // The value of `key` in `section`; nullopt when the key is absent.
    std::optional<QString> find(const QString& section, const QString& key) const;
    // The value, or `fallback` when the key is absent (a present empty value stays empty).
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const
    {
        return find(section, key).value_or(fallback);
    }

private:
    QHash<QString, QString> values_;   // "section\nkey" in lower case -> value
    bool exists_ = false;
};

// The path of `name` in `directory`: the exact name when it exists, else the first entry of
// the directory whose name matches without regard to case, else the exact name (which does
// not exist). Configuration files come from Windows machines, where case does not count.
QString findFileIgnoringCase(const QString& directory, const QString& name);

}  // namespace velmar
