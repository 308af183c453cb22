#pragma once
// The one place every entry into a page's code passes: opening a page, the handlers pages connect, the
// program's start. Qt cannot carry an exception out of an event handler (one that escapes ends the
// program), so whatever a page's code lets through stops here and reaches the operator as a message, the
// action stops, and the program goes on.
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

class QObject;

namespace zelk {

class App;

// Thrown once a page that could not open has said why: the action that wanted the page stops there.
struct PageNotOpened {};

// Runs one action; false when something escaped it. A FileError becomes a message naming the file and
// the reason; anything else a message that an unexpected error stopped the action, and a line on
// standard error. PageNotOpened was told already and stops the action in silence.
// One action at a time: an action asked for from a loop that a running action waits in (its message box
// or question, LetPaintEvents while it works or its page loads) does nothing and gives false. Such a
// click comes from an access key pressed just after the first (it clicks from a timer), and would open
// or close pages under the action, which goes on with them once the box is answered. An action the
// running one starts itself, from its own code, runs.
// And a click that comes due on a window no longer shown (closed, closing, or hidden by the page the click
// before it opened) does nothing either: source is the control whose signal asks for the action. Such a
// click is an access key's, due 100 ms after its key, or one queued behind the click that closed the page;
// run, it would work on a page that is going, or open a page from a window the operator left.
bool RunGuarded(App& app, const std::function<void()>& action, const QObject* source = nullptr);

// Runs pending events but user input: paint, and timers. Counted as a loop the running action waits in.
void LetPaintEvents();

namespace net {
template <class F>
struct CallOf : CallOf<decltype(&F::operator())> {};
template <class L, class R, class... A>
struct CallOf<R (L::*)(A...)> {
    using Args = std::tuple<A...>;
};
template <class L, class R, class... A>
struct CallOf<R (L::*)(A...) const> {
    using Args = std::tuple<A...>;
};
template <class L, class R, class... A>
struct CallOf<R (L::*)(A...) noexcept> {
    using Args = std::tuple<A...>;
};
template <class L, class R, class... A>
struct CallOf<R (L::*)(A...) const noexcept> {
    using Args = std::tuple<A...>;
};

// A member function as a functor of the same parameters.
template <class Obj, class C, class R, class... A>
auto MemberCall(Obj* obj, R (C::*f)(A...))
{
    C* target = obj;
    return [target, f](A... a) { (target->*f)(std::forward<A>(a)...); };
}
template <class Obj, class C, class R, class... A>
auto MemberCall(Obj* obj, R (C::*f)(A...) const)
{
    const C* target = obj;
    return [target, f](A... a) { (target->*f)(std::forward<A>(a)...); };
}

// The handler's own parameters are kept, so a signal passes only the arguments the handler takes.
template <class F, class... A>
auto Wrap(App* app, const QObject* source, F f, std::tuple<A...>*)
{
    return [app, source, f = std::move(f)](A... a) mutable {
        RunGuarded(*app, [&] { f(std::forward<A>(a)...); }, source);
    };
}
}  // namespace net

// The handler (a functor, or a member function of receiver) running inside the net on every call of the
// signal of source, the control that emits it.
template <class Receiver, class Handler>
auto Guarded(App& app, const QObject* source, Receiver* receiver, Handler handler)
{
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        return Guarded(app, source, receiver, net::MemberCall(receiver, handler));
    } else {
        return net::Wrap(&app, source, std::move(handler),
                         static_cast<typename net::CallOf<Handler>::Args*>(nullptr));
    }
}
}  // namespace zelk
