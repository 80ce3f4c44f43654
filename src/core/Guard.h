#pragma once
// Entry points that can fail. Qt lets no exception leave a slot, so every action that can
// fail (slots, creation and showing steps, launch steps, report runs) runs under
// guard()/guarded(): the exception ends that action and goes to the installed error sink --
// the program's one error handler, which shows its message -- and the window loop goes on.
//
//   connect(button, &QPushButton::clicked, this, guarded([this] { generate(); }));
//   if (!guard([&] { step5(); })) return;   // later steps are skipped

#include <cstddef>
#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace velmar {

// Where failed actions go. The program installs its error handler; with none installed the
// error is only logged to stderr.
class ErrorSink {
public:
    virtual ~ErrorSink() = default;
    // Presents `error`; never throws.
    virtual void handle(std::exception_ptr error) noexcept = 0;
};

void installErrorSink(ErrorSink* sink);
ErrorSink* installedErrorSink();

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
