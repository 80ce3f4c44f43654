#pragma once
// Where layouts come from: the built-in layout of each report (a layout file compiled in as
// the resource ":/layouts/<name>.json") and the user's template file in the shared template
// directory, which replaces it when present.
//
// Installations still hold, under the very same names, template files of an older program.
// Such a file is not ours: it is neither read nor touched, the report uses its built-in
// layout and the user is told once per run, naming the file.

#include <QString>
#include <QStringList>

#include "engine/Layout.h"

namespace velmar::engine {

// Where notices for the user go (a message box in the program, stderr in the command line).
class NoticeSink {
public:
    virtual ~NoticeSink() = default;
    virtual void notice(const QString& text) = 0;
};

struct TemplateLoad {
    enum class Status {
        Loaded,    // our file, read: `layout` holds it
        Missing,   // no file at that path
        Foreign,   // a file that is not ours: not read, left alone
    };
    Status status = Status::Missing;
    Layout layout;
    QString file;
};

// Reads a template file. A file that carries our signature but cannot be read or understood
// throws TemplateError naming the file; a file without it is reported Foreign.
TemplateLoad readTemplateFile(const QString& path);
// Writes a complete layout atomically (temporary file in the same directory, then rename).
void saveTemplateFile(const Layout& layout, const QString& path);

// A built-in layout by name; throws EngineError when there is none.
Layout builtinLayout(const QString& name);
QStringList builtinLayoutNames();

// The notice given for a foreign template file.
QString foreignTemplateNotice(const QString& path);
// Gives that notice through `notices`, only the first time this run meets the file; returns
// whether it was given.
bool noticeForeignTemplateOnce(const QString& path, NoticeSink& notices);

// The layout a report prints with: its template file when that is ours, else its built-in
// layout. A foreign file yields one notice per file and run through `notices` (which may be
// null). Errors of our own files propagate (TemplateError).
Layout layoutForReport(const QString& builtinName, const QString& templatePath, NoticeSink* notices);

}  // namespace velmar::engine
