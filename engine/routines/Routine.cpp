/*
 * Moves control between a routine, the routines it awaits and the scheduler. A co_await on a wait
 * records what to wait for in the shared RoutineEntry and suspends, which returns control to the
 * scheduler; a co_await on another routine hands control straight to the child and makes it the
 * entry's leaf. When the child ends, its final awaiter makes the parent the leaf again. An error
 * or a stop request breaks that chain, so the parent does not run on.
 */
#include "engine/routines/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routines/RoutineScheduler.h"

#include <exception>

namespace engine {
namespace {

Routine::WaitAwaiter SetWait(RoutineEntry* entry, RoutineEntry::Wait kind, double until, int untilFrame,
                             std::function<bool()> condition) {
    if (entry) {
        entry->wait = kind;
        entry->until = until;
        entry->untilFrame = untilFrame;
        entry->condition = std::move(condition);
    }
    return {};
}

} // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    RoutineEntry* entry = promise.entry;
    // With a stop requested the parent is not resumed; the no-op handle returns control to
    // RoutineScheduler::Resume, which frees the frames.
    if (promise.continuation && entry && !entry->stopRequested) {
        entry->leaf = promise.continuation;
        entry->wait = RoutineEntry::Wait::None;
        return promise.continuation;
    }
    if (entry && !promise.continuation) {
        entry->finished = true;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    RoutineEntry* entry = parent.promise().entry;
    // The child shares the parent's entry, so its waits and errors reach the same scheduler slot.
    child.promise().entry = entry;
    child.promise().continuation = parent;
    if (entry) {
        entry->leaf = child;
        entry->wait = RoutineEntry::Wait::None;
    }
    return child;
}

// The awaiter lives in the parent's frame, so destroying a suspended parent also destroys the
// child it is waiting for, and so on down the chain.
Routine::NestedAwaiter::~NestedAwaiter() {
    if (child) {
        child.destroy();
    }
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("Routine stopped by an error: ") + error.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown error.");
    }
    if (entry) {
        // Also set for an error in a nested routine, so the whole chain ends and not just the
        // child.
        entry->stopRequested = true;
    }
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds wait) {
    const double now = World::Current().time().time();
    return SetWait(entry, RoutineEntry::Wait::GameTime, now + wait.seconds, 0, {});
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitRealSeconds wait) {
    const double now = World::Current().time().realtimeSinceStartup();
    return SetWait(entry, RoutineEntry::Wait::RealTime, now + wait.seconds, 0, {});
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitFrames wait) {
    const int frame = World::Current().time().frameCount();
    // At least one frame ahead: at frame 100, a wait of 0 gives 101 and a wait of 3 gives 103.
    return SetWait(entry, RoutineEntry::Wait::Frames, 0.0, frame + (wait.frames < 1 ? 1 : wait.frames), {});
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil wait) {
    return SetWait(entry, RoutineEntry::Wait::Until, 0.0, 0, std::move(wait.condition));
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile wait) {
    return SetWait(entry, RoutineEntry::Wait::While, 0.0, 0, std::move(wait.condition));
}

Routine::NestedAwaiter Routine::promise_type::await_transform(Routine&& nested) {
    return {nested.Release()};
}

} // namespace engine
