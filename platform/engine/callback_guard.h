#pragma once
// The boundary around every call the engine makes into a component: lifecycle and per-frame moments, fixed
// steps, trigger and pointer callbacks, routines, delayed calls, listeners, tween completions and animation
// events. An exception thrown by the callback is logged as one error naming its text, the callback and the
// component's type, with the component (and so its object) as the entry's context, and goes no further: the
// frame goes on, and the component stays as it is and is called again the next time.
#include <string_view>
#include <utility>

namespace platform {

class Object;

/// Logs the exception being handled as one thrown by `callback` of `who` (may be null). Call it inside a catch.
void logCallbackException(const Object* who, std::string_view callback);

/// Runs `call`, a callback of `who`; an exception it throws is logged and goes no further.
template <class F>
void guarded(const Object* who, std::string_view callback, F&& call) {
    try {
        std::forward<F>(call)();
    } catch (...) {
        logCallbackException(who, callback);
    }
}

}  // namespace platform
