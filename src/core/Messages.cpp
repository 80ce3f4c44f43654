/*
 * Builds the boxes for the convenience calls and names their buttons, while the virtual show()
 * presents them; each helper turns the returned index back into its answer.
 */
#include "core/Messages.h"

namespace velmar {

QString Message::buttonLabel(int index) const {
    // Custom labels win over the standard buttons, and QStringList::value gives an empty string
    // for an index out of range.
    if (!customButtons.isEmpty())
        return customButtons.value(index);
    if (index < 0 || index >= buttons.size())
        return {};
    switch (buttons[index]) {
    case StandardButton::Ok: return QStringLiteral("OK");
    case StandardButton::Cancel: return QStringLiteral("Cancelar");
    case StandardButton::Yes: return QStringLiteral("Sim");
    case StandardButton::No: return QStringLiteral("Não");
    }
    return {};
}

QString displayText(const QString& text) {
    QString out = text;
    // "\r\n" is replaced before a lone "\r", so a "\r\n" break becomes one "\n", not two.
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

void Messages::notice(const QString& title, const QString& text, MessageIcon icon) {
    show(Message{title, text, icon, {StandardButton::Ok}, {}, 0});
}

bool Messages::ask(const QString& title, const QString& text, MessageIcon icon, bool yesIsDefault) {
    // Yes is index 0 and No index 1, so only 0 is true; a box closed without a choice (-1) counts
    // as No.
    const Message m{title, text, icon, {StandardButton::Yes, StandardButton::No}, {}, yesIsDefault ? 0 : 1};
    return show(m) == 0;
}

int Messages::choose(const QString& title, const QString& text, const QStringList& labels, int defaultIndex,
                     MessageIcon icon) {
    // The standard list is left empty so the labels are offered, and the index is returned
    // unchanged.
    return show(Message{title, text, icon, {}, labels, defaultIndex});
}

}  // namespace velmar
