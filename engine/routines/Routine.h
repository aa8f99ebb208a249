/*
 * Defines the coroutine type behind timed routines, with the awaiters and the promise that steer
 * each suspension. A new Routine is suspended and owns its frame; the scheduler or an awaiting
 * parent takes the frame over through Release and from then on must destroy it. The promise's
 * entry pointer links a frame to its scheduler slot and has to be set before the body runs, since
 * waits are recorded through it.
 */
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class RoutineScheduler;
struct RoutineEntry;

struct RoutineHandle {
    std::uint64_t id = 0;
    // Id 0 is free to mean null because the scheduler numbers from 1.
    bool IsNull() const { return id == 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// What a routine can wait for between its steps.
struct WaitSeconds {
    float seconds;
}; // game time
struct WaitRealSeconds {
    float seconds;
};
struct WaitFrames {
    int frames = 1;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

// A timed routine: a coroutine owned by a component, started with Component::StartRoutine. It may
// co_await the waits above or another Routine (which then runs to its end first).
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        // Suspending at the end keeps the finished frame alive until its owner destroys it through
        // the handle.
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct WaitAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct NestedAwaiter {
        Handle child;
        // An empty or finished child needs no switch, so the parent carries on at once.
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
        ~NestedAwaiter();
    };

    struct promise_type {
        RoutineEntry* entry = nullptr;
        Handle continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        // Nothing of the body runs until the first resume, which leaves time to set entry.
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Because await_transform is declared, a co_await on a type that matches none of these
        // overloads does not compile.
        WaitAwaiter await_transform(WaitSeconds wait);
        WaitAwaiter await_transform(WaitRealSeconds wait);
        WaitAwaiter await_transform(WaitFrames wait);
        WaitAwaiter await_transform(WaitUntil wait);
        WaitAwaiter await_transform(WaitWhile wait);
        NestedAwaiter await_transform(Routine&& nested);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(handle_); }
    Handle Release() {
        Handle released = handle_;
        handle_ = {};
        return released;
    }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

} // namespace engine
