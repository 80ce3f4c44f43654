/*
 * Carries out `Messages::show` without a person: picks an answer by policy, prints one block of
 * text, and returns the index of the chosen button.
 */
#include "errors/ConsoleMessages.h"

#include <cstdio>

namespace velmar {

ConsoleMessages::ConsoleMessages(Policy policy, QIODevice* out) : policy_(policy), out_(out) {}

int ConsoleMessages::show(const Message& message) {
    // `chosen` is a button index. The policy applies only to boxes built from standard buttons;
    // when the wanted button is not offered, the default index stays.
    int chosen = message.defaultButton;
    if (message.customButtons.isEmpty() && policy_ != Policy::Default) {
        const int wanted = int(message.buttons.indexOf(policy_ == Policy::Yes ? StandardButton::Yes : StandardButton::No));
        if (wanted >= 0)
            chosen = wanted;
    }

    QString line = QStringLiteral("[%1] %2\n").arg(message.title, displayText(message.text));
    // A box with a single button prints only its title and text line.
    if (message.buttonCount() > 1) {
        QStringList labels;
        for (int i = 0; i < message.buttonCount(); ++i)
            labels << message.buttonLabel(i).remove(QLatin1Char('&'));
        // Example: buttons labelled "&Yes" and "&No" with `chosen` 1 print "  (Yes / No) -> No".
        // An index out of range prints an empty answer.
        line += QStringLiteral("  (%1) -> %2\n").arg(labels.join(QLatin1String(" / ")), labels.value(chosen));
    }

    const QByteArray bytes = line.toUtf8();
    if (out_) {
        out_->write(bytes);
    } else {
        // Flushed at once so the line appears right away, in order with any other stderr output.
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        std::fflush(stderr);
    }
    return chosen;
}

}  // namespace velmar
