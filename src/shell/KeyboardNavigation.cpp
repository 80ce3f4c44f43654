/*
 * Installs a key filter on a box that turns Return, Enter and Down into a forward step along the
 * window's tab chain and Up into a backward step. Other keys and other events pass through
 * untouched. The filter is parented to the box, so it lives and dies with it.
 */
#include "shell/KeyboardNavigation.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace velmar {

namespace {

class Navegacao : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        auto* box = static_cast<QWidget*>(watched);
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down: moveFocus(box, true); return true;
        case Qt::Key_Up: moveFocus(box, false); return true;
        default: return false;
        }
    }

private:
    static void moveFocus(QWidget* box, bool forward)
    {
        // The window's tab chain, as Tab and Shift+Tab walk it.
        QWidget* to = forward ? box->nextInFocusChain() : box->previousInFocusChain();
        // Skips disabled, hidden and non-tab-focusable widgets and stops when the chain wraps back
        // to the box, so a box with no other focusable widget keeps the focus while the key is
        // still consumed.
        while (to && to != box && !(to->isEnabled() && to->isVisible() && (to->focusPolicy() & Qt::TabFocus)))
            to = forward ? to->nextInFocusChain() : to->previousInFocusChain();
        if (to && to != box) to->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
};

}  // namespace

void navigateWithEnterAndArrows(QWidget* box) { box->installEventFilter(new Navegacao(box)); }

}  // namespace velmar
