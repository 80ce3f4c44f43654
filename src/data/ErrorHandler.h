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

#include <cstddef>
#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "data/ErrorClassifier.h"
#include "data/FatalError.h"
#include "data/Messages.h"
#include "db/Db.h"

namespace velmar {

// A database error of the procedure installer's own connection. The installer rethrows its
// connection's errors as this type so they are told apart by their code (kind 1).
class ScriptConnectionError : public db::DbError {
public:
    explicit ScriptConnectionError(const db::DbError& error) : db::DbError(error) {}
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

class ErrorHandler {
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
    void handle(std::exception_ptr error) noexcept;

    // What the user is shown for `error`.
    static ErrorPresentation presentationOf(std::exception_ptr error);

    // The handler that guard() hands errors to; null restores logging to stderr only.
    static void install(ErrorHandler* handler);
    static ErrorHandler* installed();

private:
    Messages& messages_;
    void present(const ErrorPresentation& p);

    std::function<void()> reconnect_;
    std::function<void()> endProgram_;
    bool busy_ = false;
};

// Hands `error` to the installed handler (or logs it when none is installed).
void handleError(std::exception_ptr error) noexcept;

// Runs `action` now; an exception it raises goes to the handler. False when it failed.
template <class F>
bool guard(F&& action) noexcept {
    try {
        std::forward<F>(action)();
        return true;
    } catch (...) {
        handleError(std::current_exception());
        return false;
    }
}

namespace detail {
template <class F, class Tuple, std::size_t... I>
constexpr bool invocablePrefix(std::index_sequence<I...>) {
    return std::is_invocable_v<F&, std::tuple_element_t<I, Tuple>...>;
}

// Calls `fn` with as many leading arguments as it takes, as a slot drops surplus signal
// arguments.
template <std::size_t N, class F, class Tuple>
void callWithPrefix(F& fn, Tuple& args) {
    if constexpr (invocablePrefix<F, Tuple>(std::make_index_sequence<N>{})) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            std::invoke(fn, std::get<I>(std::move(args))...);
        }(std::make_index_sequence<N>{});
    } else {
        static_assert(N > 0, "guarded(): the action cannot be called with these arguments");
        callWithPrefix<N - 1>(fn, args);
    }
}
}  // namespace detail

// A callable for QObject::connect (or any callback) that runs `action` under guard().
template <class F>
auto guarded(F action) {
    return [action = std::move(action)](auto&&... args) mutable -> void {
        auto tuple = std::forward_as_tuple(std::forward<decltype(args)>(args)...);
        guard([&] { detail::callWithPrefix<sizeof...(args)>(action, tuple); });
    };
}

}  // namespace velmar
