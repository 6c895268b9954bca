#pragma once
// The boundary between Qt and our code. Qt calls our code from its event loop (slots, event
// handlers, timer callbacks, queued calls, lambdas given to connect); an exception must not
// unwind through Qt's frames, which are not written for it. Each such entry point runs its body
// through GuardedCall, or is connected as Guarded(...), and an error is reported where it was
// caught: to the report's Errors when the caller has a report at hand (it passes a sink), else
// to the user through the UI service. EAbort, the platform's silent exception, ends the call
// without a report.
#include <QString>

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// Takes the text of an error caught at the boundary; returns False when it cannot (its report is
// gone), and the UI service reports the error instead, as it does when the sink itself raises.
using TGuardSink = std::function<bool(const QString &Message)>;

// Reports the exception in flight: call only inside a catch block. Never raises.
void ReportGuardedException(const char *Context, const TGuardSink &Sink) noexcept;

// Runs Body. Returns False when it raised; the error has then been reported. Context names the
// entry point in the log ("TqvxDialogForm::closeEvent").
template <class F>
bool GuardedCall(const char *Context, F &&Body, const TGuardSink &Sink = {}) noexcept
{
    try {
        std::forward<F>(Body)();
        return true;
    } catch (...) {
        ReportGuardedException(Context, Sink);
        return false;
    }
}

namespace qtGuard {

template <class F, class Tuple, std::size_t... I>
constexpr bool TakesLeading(std::index_sequence<I...>)
{
    return std::is_invocable_v<F &, decltype(std::get<I>(std::declval<Tuple &>()))...>;
}

// Calls Body with the first N of Args, fewer when it takes fewer: a slot may ignore the
// signal's trailing arguments, as Qt allows for slots connected directly.
template <std::size_t N, class F, class Tuple>
void CallLeading(F &Body, Tuple &Args)
{
    if constexpr (TakesLeading<F, Tuple>(std::make_index_sequence<N>{}))
        [&]<std::size_t... I>(std::index_sequence<I...>) { Body(std::get<I>(Args)...); }(std::make_index_sequence<N>{});
    else if constexpr (N > 0)
        CallLeading<N - 1>(Body, Args);
    else
        static_assert(N > 0, "the guarded body cannot take the signal's arguments");
}

} // namespace qtGuard

// Body wrapped for connect(), QTimer::singleShot and QMetaObject::invokeMethod: the wrapper
// takes whatever arguments the signal passes, hands Body as many of the leading ones as it
// takes, and never raises.
template <class F>
auto Guarded(const char *Context, F Body, TGuardSink Sink = {})
{
    return [Context, Body = std::move(Body), Sink = std::move(Sink)](auto &&...Args) mutable noexcept {
        GuardedCall(
            Context,
            [&] {
                auto Arguments = std::forward_as_tuple(std::forward<decltype(Args)>(Args)...);
                qtGuard::CallLeading<sizeof...(Args)>(Body, Arguments);
            },
            Sink);
    };
}
