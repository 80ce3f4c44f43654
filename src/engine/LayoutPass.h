#pragma once
// The layout pass: template + data + handlers -> a Document of pages. Bands are laid out
// first (items evaluated, memos wrapped, sub-reports run, growth moving what follows), then
// placed on pages: groups open and close with their sums exact across page breaks, group
// headers repeat on new pages when asked, keep-together groups move to a fresh page when
// they fit there, a band taller than the space left moves to the next page or, when taller
// than a page, continues there, never overlapping the page footer. "Page N of M" and other
// late values are filled in after the last page exists.

#include <QDateTime>
#include <QHash>
#include <QString>

#include "engine/DataSource.h"
#include "engine/Document.h"
#include "engine/Hooks.h"
#include "engine/Layout.h"

namespace velmar::engine {

// The data sources of one run, by the names band lists use ("" is the report's own).
class DataSources {
public:
    DataSources() = default;
    explicit DataSources(DataSource* main) { setMain(main); }
    void setMain(DataSource* source) { sources_.insert(QString(), source); }
    void add(const QString& name, DataSource* source) { sources_.insert(name, source); }
    DataSource* find(const QString& name) const { return sources_.value(name, nullptr); }

private:
    QHash<QString, DataSource*> sources_;
};

struct RenderOptions {
    // What the date and time system values print.
    QDateTime now = QDateTime::currentDateTime();
};

// Runs the layout pass. Throws EngineError for a field, data source or handler name the
// layout does not know, and for anything a handler throws.
Document layOut(const Layout& layout, const DataSources& sources, const Hooks& hooks = {},
                const RenderOptions& options = {});

}  // namespace velmar::engine
