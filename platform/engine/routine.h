#pragma once
// Routines: C++20 coroutines started on a behaviour and resumed by the engine on the main thread.
//
//     Routine Blink() { while (true) { lamp->SetActive(!lamp->activeSelf()); co_await WaitForSeconds{0.5f}; } }
//     StartCoroutine(Blink());
//
// The first part runs inside StartCoroutine. A wait registered in one frame resumes on a later frame at the
// earliest: the next frame and seconds waits in the routine phase, end-of-frame waits at the end of the frame
// (of the same frame when registered before it). A routine stops when its object is deactivated or destroyed,
// not when its behaviour is merely disabled. Take parameters by value; bind awaiters to a named local when
// they hold a capturing lambda (a g++ 12 bug destroys such temporaries twice).
#include <coroutine>
#include <cstdint>
#include <exception>

namespace platform {

/// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, Seconds, EndOfFrame };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;        // scaled time for Seconds
    std::int64_t frame = 0;  // frame in which the wait began
};

/// Move-only owner of a routine's frame until the scheduler takes it over.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr failure;  // thrown by the body; the scheduler logs it for the routine's behaviour
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the frame over; the caller then owns it.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
/// Records a wait in the routine's promise; the scheduler reads it.
void beginWait(Routine::Handle h, WaitKind kind, double seconds);
}  // namespace detail

/// Resumes after `seconds` of scaled time, at the first frame whose time has reached it, never in the same frame.
struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::beginWait(h, WaitKind::Seconds, seconds); }
    void await_resume() const noexcept {}
};

/// Resumes in the routine phase of the next frame.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::beginWait(h, WaitKind::NextFrame, 0); }
    void await_resume() const noexcept {}
};

/// Resumes at the end of the frame, after rendering.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::beginWait(h, WaitKind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};

/// Identifies a started routine for StopCoroutine; 0 is none.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

}  // namespace platform
