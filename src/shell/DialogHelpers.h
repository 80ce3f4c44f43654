#pragma once
// What the program's small dialogs share: the coloured title panel across their top and
// their place in the middle of the screen.

#include <QString>

class QLabel;
class QWidget;

namespace velmar {

// The title panel: a bold, coloured band with `text` (leading blanks kept as written).
QLabel* titlePanel(const QString& text, QWidget* parent);

// Moves `window` to the centre of the screen it is on.
void centreOnScreen(QWidget* window);

}  // namespace velmar
