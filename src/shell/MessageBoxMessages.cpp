/*
 * Maps a Message onto a modal QMessageBox: icons and standard buttons become Qt icons and roles,
 * labels come from the message, and the result is the index of the clicked button in the order the
 * message lists them.
 */
#include "shell/MessageBoxMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace velmar {

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    }
    // Reached only for a value outside the enum's named cases.
    return QMessageBox::NoIcon;
}

QMessageBox::ButtonRole buttonRole(StandardButton button) {
    switch (button) {
    case StandardButton::Ok: return QMessageBox::AcceptRole;
    case StandardButton::Cancel: return QMessageBox::RejectRole;
    case StandardButton::Yes: return QMessageBox::YesRole;
    case StandardButton::No: return QMessageBox::NoRole;
    }
    return QMessageBox::AcceptRole;
}

}  // namespace

int MessageBoxMessages::show(const Message& message) {
    QMessageBox box(boxIcon(message.icon), message.title, displayText(message.text), QMessageBox::NoButton,
                    parent_ ? parent_ : QApplication::activeWindow());
    // Plain text, so markup-like characters in a message show literally.
    box.setTextFormat(Qt::PlainText);

    // Buttons are added with our own labels, in the order asked for; escape picks the
    // cancelling button (No, Cancel, or the only one), as in the message boxes users know.
    QList<QAbstractButton*> buttons;
    QAbstractButton* escape = nullptr;
    for (int i = 0; i < message.buttonCount(); ++i) {
        // With custom buttons every button takes ActionRole and none becomes the escape button by
        // role; only a lone button then becomes it.
        const bool custom = !message.customButtons.isEmpty();
        const auto role = custom ? QMessageBox::ActionRole : buttonRole(message.buttons[i]);
        QPushButton* b = box.addButton(message.buttonLabel(i), role);
        buttons << b;
        if (!custom && (message.buttons[i] == StandardButton::No || message.buttons[i] == StandardButton::Cancel))
            escape = b;
    }
    if (buttons.size() == 1)
        escape = buttons.front();
    if (escape)
        box.setEscapeButton(escape);
    // buttons.value gives null for a default index out of range, so no default button is set then.
    if (auto* preselected = qobject_cast<QPushButton*>(buttons.value(message.defaultButton)))
        box.setDefaultButton(preselected);

    box.exec();
    // A null clicked button (closed with no button chosen) gives -1.
    return int(buttons.indexOf(box.clickedButton()));
}

}  // namespace velmar
