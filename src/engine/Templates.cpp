/*
 * Finds the layout a report prints with: a user template file when it is one of ours, otherwise a
 * built-in layout from the resource directory, expanded from its base when it is derived.
 * readTemplateFile separates a missing file, a file without our signature (Foreign) and a loaded
 * layout, and throws TemplateError when the file cannot be read. layoutForReport falls back to the
 * built-in layout unless the template loaded. noticeForeignTemplateOnce keeps a process-wide set
 * of paths, so each foreign file is reported once.
 */
#include "engine/Templates.h"

#include <mutex>
#include <set>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/OutputFile.h"
#include "engine/DerivedLayouts.h"
#include "engine/EngineError.h"
#include "engine/EngineResources.h"
#include "engine/TemplateFormat.h"

namespace velmar::engine {

namespace {
const QString kBuiltinDir = QStringLiteral(":/layouts");

QString builtinLayoutPath(const QString& name)
{
    return QStringLiteral("%1/%2.json").arg(kBuiltinDir, name);
}

// Lookup handed to expandDerivedLayout; nullopt means there is no such built-in layout.
std::optional<LayoutSourceFile> builtinLayoutFile(const QString& name)
{
    // Names only: a base is a built-in layout, never a path.
    if (name.isEmpty() || name.contains('/') || name.contains('\\')) return std::nullopt;
    QFile file(builtinLayoutPath(name));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return LayoutSourceFile{file.fileName(), file.readAll()};
}
}  // namespace

TemplateLoad readTemplateFile(const QString& path)
{
    TemplateLoad result;
    result.file = path;
    QFileInfo info(path);
    // A missing file is not an error: the load comes back with only its path set, and
    // layoutForReport then uses the built-in layout.
    if (!info.exists()) return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw TemplateError(path, file.errorString());
    const QByteArray content = file.readAll();
    // readAll does not report failure itself, so the device error is checked after reading.
    if (file.error() != QFileDevice::NoError) throw TemplateError(path, file.errorString());
    // Checked before parsing, so a file that is not ours comes back as Foreign instead of failing
    // as a parse error.
    if (!hasLayoutSignature(content)) {
        result.status = TemplateLoad::Status::Foreign;
        return result;
    }
    result.layout = readLayout(content, path);
    result.status = TemplateLoad::Status::Loaded;
    return result;
}

void saveTemplateFile(const Layout& layout, const QString& path)
{
    try {
        writeOutputFile(path, writeLayout(layout));
    } catch (const OutputFileError& e) {
        // Rewrapped so callers catch one EngineError; the message says the layout was not saved,
        // followed by the output error.
        throw EngineError(QString("O layout não foi salvo. %1").arg(e.message()));
    }
}

Layout builtinLayout(const QString& name)
{
    ensureEngineResources();
    // A built-in layout may name a base layout and list what differs: it is expanded here, so
    // every caller gets the whole layout.
    const QByteArray whole = expandDerivedLayout(name, builtinLayoutFile);
    Layout layout = readLayout(whole, builtinLayoutPath(name));
    layout.name = name;   // named after its file: the file need not repeat it
    return layout;
}

QStringList builtinLayoutNames()
{
    ensureEngineResources();
    QStringList names;
    // completeBaseName drops only the last suffix, so "a.b.json" is listed as "a.b".
    for (const QString& file : QDir(kBuiltinDir).entryList({"*.json"}, QDir::Files, QDir::Name))
        names << QFileInfo(file).completeBaseName();
    return names;
}

QString foreignTemplateNotice(const QString& path)
{
    return QString("O arquivo de layout \"%1\" não é um layout deste programa e não foi usado; "
                   "o relatório foi impresso com o layout padrão.").arg(QDir::toNativeSeparators(path));
}

bool noticeForeignTemplateOnce(const QString& path, NoticeSink& notices)
{
    static std::mutex mutex;
    static std::set<QString> noticed;
    {
        std::lock_guard lock(mutex);
        // Keyed by absolute path, so "x.json" and "./x.json" count as one file; only the set is
        // locked, and the notice is sent outside the lock.
        if (!noticed.insert(QFileInfo(path).absoluteFilePath()).second) return false;
    }
    notices.notice(foreignTemplateNotice(path));
    return true;
}

Layout layoutForReport(const QString& builtinName, const QString& templatePath, NoticeSink* notices)
{
    if (!templatePath.isEmpty()) {
        TemplateLoad load = readTemplateFile(templatePath);
        if (load.status == TemplateLoad::Status::Loaded) return std::move(load.layout);
        // A missing file gives no notice, and an error thrown while reading one of our files
        // propagates instead of falling back.
        if (load.status == TemplateLoad::Status::Foreign && notices) noticeForeignTemplateOnce(templatePath, *notices);
    }
    return builtinLayout(builtinName);
}

}  // namespace velmar::engine
