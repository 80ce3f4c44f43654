#pragma once
// An error after which the program must end: the desktop shows `text` in an error box with
// `title` and quits; the command line prints it and exits non-zero. Raised by the steps that
// prepare the database connection.

#include <stdexcept>

#include <QString>

namespace velmar {

class FatalError : public std::runtime_error {
public:
    FatalError(const QString& title, const QString& text, const QString& detail = {})
        : std::runtime_error(text.toStdString()), title_(title), text_(text), detail_(detail) {}
    const QString& title() const { return title_; }
    const QString& text() const { return text_; }   // "\r" marks a line break
    // What lay behind it (the database's own error text), for the command line and logs;
    // the desktop shows only `text`.
    const QString& detail() const { return detail_; }

private:
    QString title_;
    QString text_;
    QString detail_;
};

}  // namespace velmar
