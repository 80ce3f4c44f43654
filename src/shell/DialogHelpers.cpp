/*
 * Shared dialog pieces: a blue title band with bold white plain text, and moving a window to the
 * centre of its screen.
 */
#include "shell/DialogHelpers.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

namespace velmar {

QLabel* titlePanel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName("painelTitulo");
    label->setTextFormat(Qt::PlainText);
    label->setMinimumHeight(28);
    label->setStyleSheet("#painelTitulo { background: #1d4e89; color: white; font-weight: bold; padding: 4px; }");
    return label;
}

void centreOnScreen(QWidget* window)
{
    // Falls back to the primary screen when the window is not on a screen yet. With no screen at
    // all, the window is left where it is.
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // Uses the frame geometry, so the window's decorations are included in the centring.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

}  // namespace velmar
