#pragma once
// Writing keys of an INI file that other programs and people also edit: the keys given are
// set in their section, every other line (unknown keys, other sections, comments, blank
// lines, line endings) stays as it was, and the file is replaced atomically (the new text is
// written beside it and renamed over it), so a failure leaves the old file whole. Section
// and key names are matched without regard to case, and the first occurrence of a key is
// the one changed, as IniFile reads the first one.

#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

namespace velmar {

using IniValues = std::vector<std::pair<QString, QString>>;

// The text of an INI file with `values` set in `section`: a key found is rewritten in place,
// a missing key is added after the section's last key, a missing section is added at the
// end. New lines take the file's line ending ("\r\n" when it uses it).
QByteArray updateIniText(const QByteArray& original, const QString& section, const IniValues& values);

// Applies updateIniText to the file at `path` (created when missing). Throws
// std::runtime_error naming the file when it cannot be read or written; the file is then
// left as it was.
void writeIniKeys(const QString& path, const QString& section, const IniValues& values);

}  // namespace velmar
