#pragma once
// The one application-wide error handler. Qt lets no exception leave a slot, so every entry
// point that can fail (slots, creation and showing steps, launch steps, report runs) runs
// under guard()/guarded(): the exception ends that action and reaches the handler, which
// shows its message, reconnects when the link dropped, and the window loop goes on.
//
//   ErrorHandler handler(messages);
//   handler.setReconnect([&] { dm.reconnect(); });
//   ErrorHandler::install(&handler);
//   connect(button, &QPushButton::clicked, this, guarded([this] { generate(); }));
//   if (!guard([&] { step5(); })) return;   // later steps are skipped

#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

#include "errors/ErrorClassifier.h"
#include "core/FatalError.h"
#include "core/Guard.h"
#include "core/Messages.h"
#include "db/Db.h"

namespace velmar {

// A database error presented by its code (kind 1): the procedure installer rethrows the
// errors of its own connection as a subclass of this type.
class CodedDatabaseError : public db::DbError {
public:
    explicit CodedDatabaseError(const db::DbError& error) : db::DbError(error) {}
};

// Text typed by the user that is not a valid number or date, outside the in-memory tables
// (whose fields raise DataError): presented as a conversion error (kind 3).
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

class ErrorHandler : public ErrorSink {
public:
    explicit ErrorHandler(Messages& messages);

    // Closes and opens the shared connection again; called after a dropped link. It may
    // raise FatalError when the database stays unreachable, which ends the program.
    void setReconnect(std::function<void()> reconnect) { reconnect_ = std::move(reconnect); }
    // Ends the program after a FatalError was shown (exit status 1). Without one the
    // process exits at once.
    void setEndProgram(std::function<void()> endProgram) { endProgram_ = std::move(endProgram); }

    // Shows the error, then reconnects or ends the program when it says so. Never throws:
    // an error raised while presenting or reconnecting, or one that arrives while another is
    // being presented, is not presented again (it is only logged). The one exception is a
    // FatalError of the reconnect: the connection steps end the program with its message.
    void handle(std::exception_ptr error) noexcept override;

    // What the user is shown for `error`.
    static ErrorPresentation presentationOf(std::exception_ptr error);

    // The handler that guard() hands errors to (installErrorSink); null restores logging to
    // stderr only.
    static void install(ErrorHandler* handler) { installErrorSink(handler); }

private:
    Messages& messages_;
    void present(const ErrorPresentation& p);

    std::function<void()> reconnect_;
    std::function<void()> endProgram_;
    bool busy_ = false;
};

}  // namespace velmar
