#pragma once
// Event lists: the hooks that content fills.
//
// Two kinds of listeners: stored ones come from content (a target object or component, an operation name and
// an optional fixed argument); run-time ones are added by code, each keyed by its target and operation.
// Invoke runs the stored listeners in their stored order, then the run-time ones in the order they were added,
// on a snapshot taken when Invoke begins: listeners added or removed by a listener take effect at the next
// Invoke. A listener whose target has been removed is skipped.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/callback_guard.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace platform {

/// A listener stored in content. Without a fixed argument the event's first argument is passed on when the
/// operation takes one.
struct StoredListener {
    Ref<Object> target;
    std::string operation;
    Arg argument;  // ArgKind::None: no fixed argument
};

namespace detail {
template <auto Method>
struct MethodTag {
    static constexpr char id = 0;
};
template <class A>
constexpr bool kArgConvertible =
    std::is_same_v<std::decay_t<A>, bool> || std::is_same_v<std::decay_t<A>, int> ||
    std::is_same_v<std::decay_t<A>, float> || std::is_same_v<std::decay_t<A>, std::string> ||
    std::is_convertible_v<std::decay_t<A>, const Object*>;
void invokeStored(const StoredListener& listener, const Arg& dynamic);
}  // namespace detail

template <class... Args>
class EventList {
public:
    using Function = std::function<void(Args...)>;

    /// Runs every listener, stored first, on a snapshot of the lists.
    void Invoke(Args... args) const {
        std::vector<StoredListener> stored = stored_;
        std::vector<Runtime> runtime = runtime_;
        Arg dynamic = firstArg(args...);
        for (const StoredListener& l : stored) detail::invokeStored(l, dynamic);
        for (const Runtime& l : runtime) {
            Object* target = objectTable().get(l.target);
            if (l.target && !target) continue;
            guarded(target, l.operation.empty() ? "a listener" : l.operation, [&] { l.fn(args...); });
        }
    }

    /// Adds a run-time listener that calls `Method` on `target`; keyed by the two.
    template <auto Method, class T>
    void AddListener(T* target) {
        runtime_.push_back(Runtime{target->handle(), &detail::MethodTag<Method>::id, {}, [target](Args... args) {
                                       invokeMethod<Method>(target, args...);
                                   }});
    }
    /// Removes every run-time listener that calls `Method` on `target`.
    template <auto Method, class T>
    void RemoveListener(T* target) {
        removeKey(target->handle(), &detail::MethodTag<Method>::id, {});
    }
    /// Adds a run-time listener keyed by `owner` and `operation` (owner may be null for a free listener).
    void AddListener(const Object* owner, std::string operation, Function fn) {
        runtime_.push_back(Runtime{owner ? owner->handle() : Handle{}, nullptr, std::move(operation), std::move(fn)});
    }
    void RemoveListener(const Object* owner, const std::string& operation) {
        removeKey(owner ? owner->handle() : Handle{}, nullptr, operation);
    }
    /// Removes every run-time listener; the stored ones stay.
    void RemoveAllListeners() { runtime_.clear(); }

    int storedListenerCount() const { return static_cast<int>(stored_.size()); }
    int runtimeListenerCount() const { return static_cast<int>(runtime_.size()); }
    /// The listeners from content.
    std::vector<StoredListener>& stored() { return stored_; }
    const std::vector<StoredListener>& stored() const { return stored_; }
    void AddStoredListener(StoredListener listener) { stored_.push_back(std::move(listener)); }

private:
    struct Runtime {
        Handle target;
        const void* tag;
        std::string operation;
        Function fn;
    };

    template <auto Method, class T>
    static void invokeMethod(T* target, Args... args) {
        if constexpr (std::is_invocable_v<decltype(Method), T*, Args...>)
            (target->*Method)(args...);
        else
            (target->*Method)();
    }
    void removeKey(Handle target, const void* tag, const std::string& operation) {
        std::erase_if(runtime_,
                      [&](const Runtime& r) { return r.target == target && r.tag == tag && r.operation == operation; });
    }
    static Arg firstArg() { return {}; }
    template <class A, class... Rest>
    static Arg firstArg(const A& a, const Rest&...) {
        if constexpr (detail::kArgConvertible<A>)
            return Arg::of(a);
        else if constexpr (std::is_class_v<A>)
            return Arg::ofRecord(a);  // a struct of event arguments
        else
            return {};
    }

    std::vector<StoredListener> stored_;
    std::vector<Runtime> runtime_;
};

}  // namespace platform
