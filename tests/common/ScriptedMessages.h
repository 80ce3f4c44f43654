#pragma once
// Messages answered from a script, for tests: questions take the queued answers in order,
// boxes with a single button need none; every box shown is recorded as it was asked.

#include <deque>
#include <variant>

#include "core/Messages.h"

namespace velmar {

class ScriptedMessages : public Messages {
public:
    struct Shown {
        QString title;
        QString text;            // as given, "\r" line breaks included
        MessageIcon icon;
        QStringList buttons;     // labels of the buttons offered, in order
        QString defaultButton;   // label of the preselected button
        QString answer;          // label of the button chosen ("" = closed)
    };

    // Queue the answer to the next question: a standard button, a custom button by index,
    // or closing the box without a choice.
    ScriptedMessages& answer(StandardButton button);
    ScriptedMessages& answerChoice(int index);
    ScriptedMessages& answerClose();

    int show(const Message& message) override;

    const QList<Shown>& shown() const { return shown_; }
    const Shown& last() const { return shown_.back(); }
    void clear() { shown_.clear(); }
    int pendingAnswers() const { return int(answers_.size()); }
    // What went wrong with the script: a question with no answer left, an answer that was
    // not among the buttons offered. Empty when the script fitted.
    const QStringList& problems() const { return problems_; }

private:
    struct Close {};
    using Answer = std::variant<StandardButton, int, Close>;
    std::deque<Answer> answers_;
    QList<Shown> shown_;
    QStringList problems_;
};

}  // namespace velmar
