#pragma once
// The layout template file format (described in TEMPLATE_FORMAT.md): JSON with a signature
// and a version, keys in a fixed order. Reading expands fragment includes, so the layout in
// memory, and every file written from it, is always complete.

#include <vector>

#include <QByteArray>
#include <QString>

#include "engine/Layout.h"

namespace velmar::engine {

inline constexpr char kLayoutSignature[] = "velmar-layout";
inline constexpr char kFragmentSignature[] = "velmar-layout-fragment";
inline constexpr int kLayoutFormatVersion = 1;

// Whether the bytes carry our layout signature. It is the first key of every file we write,
// so it is found in the head of the file even when the rest is damaged.
bool hasLayoutSignature(const QByteArray& content);

QByteArray writeLayout(const Layout& layout);
// Parses a layout. `source` names the file in error messages (TemplateError).
Layout readLayout(const QByteArray& content, const QString& source);

// A shared piece of layout (the court header, the signature blocks): items designed for a
// given width. Each item may be anchored to the left, the right or the centre of that width,
// or stretch with it, so one fragment fits portrait and landscape bands alike.
struct Fragment {
    enum class Anchor { Left, Right, Center, Stretch };
    QString name;
    double width = 0;
    double height = 0;
    std::vector<Item> items;
    std::vector<Anchor> anchors;   // one per item
};

Fragment readFragment(const QByteArray& content, const QString& source);
// A built-in fragment, from the resource ":/layouts/fragments/<name>.json"; throws EngineError
// when there is none.
const Fragment& builtinFragment(const QString& name);
// Places a fragment's items in a band at (x, y), fitted to `width`; the band grows to hold
// them. Item names must stay unique in the layout.
void insertFragment(Band& band, const Fragment& fragment, double x, double y, double width);

}  // namespace velmar::engine
