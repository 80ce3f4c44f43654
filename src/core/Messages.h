#pragma once
// Questions, notices and error boxes. Every modal message of the program goes through this
// interface: the desktop shows a message box, the command line prints to stderr and answers
// from its options, tests answer from a script and read what was shown.
//
// Texts are written as the users know them: "\r" marks a line break.

#include <QList>
#include <QString>
#include <QStringList>

namespace velmar {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class StandardButton { Ok, Cancel, Yes, No };

// One modal box. Either the standard `buttons` or, when not empty, the `customButtons`
// (labels, "&" marking the access key) are offered, in the order given.
struct Message {
    QString title;
    QString text;
    MessageIcon icon = MessageIcon::Information;
    QList<StandardButton> buttons{StandardButton::Ok};
    QStringList customButtons;
    int defaultButton = 0;   // index of the preselected button among those offered

    int buttonCount() const { return customButtons.isEmpty() ? int(buttons.size()) : int(customButtons.size()); }
    QString buttonLabel(int index) const;   // "OK", "Sim", "Não", "Cancelar" or the custom label
};

// The text with its "\r" (and "\r\n") line breaks turned into "\n".
QString displayText(const QString& text);

class Messages {
public:
    virtual ~Messages() = default;

    // Shows `message` modally; returns the index of the button chosen, -1 when the box was
    // closed without one.
    virtual int show(const Message& message) = 0;

    // A box with an OK button.
    void notice(const QString& title, const QString& text, MessageIcon icon = MessageIcon::Information);
    // Yes/No with No preselected unless `yesIsDefault`; true only on Yes.
    bool ask(const QString& title, const QString& text, MessageIcon icon = MessageIcon::Question,
             bool yesIsDefault = false);
    // Labelled buttons; the index of the one chosen, -1 when closed without a choice.
    int choose(const QString& title, const QString& text, const QStringList& labels, int defaultIndex = 0,
               MessageIcon icon = MessageIcon::Question);
};

}  // namespace velmar
