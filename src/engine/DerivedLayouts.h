#pragma once
// Built-in layouts written as a base and what differs from it (TEMPLATE_FORMAT.md, "Derived
// layouts"). Forms of one family print nearly the same page; their layout files name the
// family's base layout and list only the items changed, added or removed and the bands
// changed. Expanding gives the whole layout, so everything past the loader (the designer,
// "Restaurar", saved templates) sees a complete layout and never a base.
//
// Bases are looked up by name among the built-in layouts only: user template files are
// always whole layouts, and the reader refuses one that names a base.

#include <functional>
#include <optional>

#include <QByteArray>
#include <QString>

namespace velmar::engine {

struct LayoutSourceFile {
    QString path;        // names the file in messages
    QByteArray content;
};

// The file of a built-in layout by name, or nothing when there is none.
using LayoutSourceLookup = std::function<std::optional<LayoutSourceFile>(const QString& name)>;

// The JSON of the whole layout `name`: its file as it is when it names no base, else its base
// (itself expanded) with the differences applied. Throws EngineError for an unknown layout and
// TemplateError, naming the file, for an unknown base, a cycle of bases or a difference that
// names an item or band the base does not have.
QByteArray expandDerivedLayout(const QString& name, const LayoutSourceLookup& lookup);

// The base a layout file names ("" when it is whole); throws TemplateError when the file is
// not JSON.
QString baseOfLayout(const LayoutSourceFile& file);

}  // namespace velmar::engine
