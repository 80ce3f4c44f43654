#pragma once
// Small text helpers shared by the settings files, the document store and the error texts.

#include <QString>

namespace velmar {

// Upper case of the letters a to z only; accented letters stay as they are.
QString asciiUpper(const QString& text);

}  // namespace velmar
