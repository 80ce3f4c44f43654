#pragma once
// Messages for the command line: every box is printed (title, text, buttons and the answer
// taken) and questions are answered from the command's options, never by waiting for a
// person.

#include <QIODevice>

#include "core/Messages.h"

namespace velmar {

class ConsoleMessages : public Messages {
public:
    enum class Policy {
        Default,   // the preselected button
        Yes,       // Yes where offered, else the preselected button
        No,        // No where offered, else the preselected button
    };

    // Prints to `out`, or to stderr when null.
    explicit ConsoleMessages(Policy policy = Policy::Default, QIODevice* out = nullptr);

    int show(const Message& message) override;

private:
    Policy policy_;
    QIODevice* out_;
};

}  // namespace velmar
