/*
 * Stands in for message boxes in tests by answering them from a queue that the answer methods fill
 * in call order. show() records every message it receives together with the label of the answer
 * given. Only boxes with more than one button consume an answer; single-button boxes get their
 * default. A missing or impossible answer does not throw: it is added to problems() and the
 * default button is returned, so a test checks the script by comparing problems() with empty.
 */
#include "ScriptedMessages.h"

namespace velmar {

ScriptedMessages& ScriptedMessages::answer(StandardButton button) {
    answers_.push_back(button);
    return *this;
}

ScriptedMessages& ScriptedMessages::answerChoice(int index) {
    answers_.push_back(index);
    return *this;
}

ScriptedMessages& ScriptedMessages::answerClose() {
    answers_.push_back(Close{});
    return *this;
}

int ScriptedMessages::show(const Message& message) {
    Shown s{message.title, message.text, message.icon, {}, message.buttonLabel(message.defaultButton), {}};
    for (int i = 0; i < message.buttonCount(); ++i)
        s.buttons << message.buttonLabel(i);

    // Single-button boxes never touch the queue, so scripts list answers only for real questions.
    int chosen = message.defaultButton;
    if (message.buttonCount() > 1) {
        if (answers_.empty()) {
            problems_ << QStringLiteral("no answer for \"%1\"").arg(message.text);
        } else {
            const Answer a = answers_.front();
            answers_.pop_front();
            if (std::holds_alternative<Close>(a))
                chosen = -1;
            else if (const int* index = std::get_if<int>(&a))
                chosen = *index;
            else if (const qsizetype at = message.buttons.indexOf(std::get<StandardButton>(a));
                     message.customButtons.isEmpty() && at >= 0)
                chosen = int(at);
            else
                chosen = -2;   // not among the buttons offered
            // -1 is a close. A standard button is refused (-2) when the box has custom buttons or
            // does not offer it, and an index outside the buttons is refused too. For example,
            // answerChoice(3) on a two-button box records a problem and returns the default.
            if (chosen < -1 || chosen >= message.buttonCount()) {
                problems_ << QStringLiteral("answer not offered for \"%1\"").arg(message.text);
                chosen = message.defaultButton;
            }
        }
    }
    s.answer = message.buttonLabel(chosen);
    shown_ << s;
    return chosen;
}

}  // namespace velmar
