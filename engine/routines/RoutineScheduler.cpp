/*
 * Owns the running routines and decides, on each Run, which of them to resume. Start takes over
 * the coroutine frame and runs it to its first wait; later Run calls test the recorded wait and
 * resume the innermost frame. Kill frees the frames but leaves the entry marked finished, and
 * Compact erases such entries once no Run is on the stack. A running routine may start others, so
 * entries are held by pointer and keep their address when the vector grows.
 */
#include "engine/routines/RoutineScheduler.h"

#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries_) {
        if (entry->top) {
            entry->top.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine) {
    if (!routine.IsValid()) {
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = {nextId_++};
    entry->owner = owner;
    entry->top = routine.Release();
    entry->leaf = entry->top;
    entry->top.promise().entry = entry.get();
    RoutineEntry& started = *entry;
    entries_.push_back(std::move(entry));
    // Like any engine routine, it runs at once up to its first wait.
    Resume(started);
    // Still readable if the routine has already ended: Resume frees the frame but erases no entry.
    return started.id;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& entry : entries_) {
        if (entry->id == handle && !entry->finished) {
            Kill(*entry);
        }
    }
    Compact();
}

void RoutineScheduler::StopAll(ObjectId owner) {
    for (auto& entry : entries_) {
        if (entry->owner == owner && !entry->finished) {
            Kill(*entry);
        }
    }
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) {
        return entry->id == handle && !entry->finished && !entry->stopRequested;
    });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) {
        return !entry->finished && !entry->stopRequested;
    }));
}

bool RoutineScheduler::IsDue(RoutineEntry& entry) const {
    const Time& time = world_.time();
    switch (entry.wait) {
    case RoutineEntry::Wait::None:
        return true;
    case RoutineEntry::Wait::GameTime:
        return time.time() >= entry.until;
    case RoutineEntry::Wait::RealTime:
        return time.realtimeSinceStartup() >= entry.until;
    case RoutineEntry::Wait::Frames:
        return time.frameCount() >= entry.untilFrame;
    case RoutineEntry::Wait::Until:
        // An empty condition counts as met, so the routine does not wait forever.
        return !entry.condition || entry.condition();
    case RoutineEntry::Wait::While:
        return !entry.condition || !entry.condition();
    }
    return true;
}

void RoutineScheduler::Run() {
    ++iterating_;
    // Routines started during this pass lie past the count; they have already run to their first
    // wait in Start.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *entries_[i];
        if (entry.finished) {
            continue;
        }
        if (!ResolveObject(entry.owner)) {
            Kill(entry);
            continue;
        }
        if (IsDue(entry)) {
            Resume(entry);
        }
    }
    --iterating_;
    Compact();
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
    entry.running = true;
    // Cleared before resuming, because the next co_await writes its own wait into these fields.
    entry.wait = RoutineEntry::Wait::None;
    entry.condition = nullptr;
    entry.leaf.resume();
    entry.running = false;
    if (entry.finished || entry.stopRequested) {
        Kill(entry);
    }
}

void RoutineScheduler::Kill(RoutineEntry& entry) {
    if (entry.running) {
        // Never free a frame that is executing; Resume finishes the job when it returns.
        entry.stopRequested = true;
        return;
    }
    if (entry.top) {
        // Destroying the outermost frame is enough: an awaited child is destroyed by the awaiter
        // held in its parent's frame.
        entry.top.destroy();
        entry.top = {};
        entry.leaf = {};
    }
    entry.finished = true;
    hasFinished_ = true;
}

void RoutineScheduler::Compact() {
    if (iterating_ > 0 || !hasFinished_) {
        return;
    }
    // An entry that is still running is kept, since Resume uses it after the coroutine returns.
    std::erase_if(entries_, [](const auto& entry) { return entry->finished && !entry->running; });
    hasFinished_ = false;
}

} // namespace engine
