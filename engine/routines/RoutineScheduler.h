#pragma once

#include "engine/core/ObjectId.h"
#include "engine/routines/Routine.h"

#include <memory>
#include <vector>

namespace engine {

class World;

struct RoutineEntry {
    enum class Wait { None, GameTime, RealTime, Frames, Until, While };

    RoutineHandle id;
    ObjectId owner;
    Routine::Handle top;
    Routine::Handle leaf;
    Wait wait = Wait::None;
    double until = 0.0;
    int untilFrame = 0;
    std::function<bool()> condition;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

// Resumes the routines whose waits are over, once per frame after the per-frame updates. A routine dies
// with its owner: when the owner is destroyed or its object deactivated, the coroutine frame is freed.
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(ObjectId owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(ObjectId owner);
    void Run();
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    // Used by the routine promise while a routine runs.
    World& world() { return world_; }

private:
    void Resume(RoutineEntry& entry);
    bool IsDue(RoutineEntry& entry) const;
    void Kill(RoutineEntry& entry);
    void Compact();

    World& world_;
    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    std::uint64_t nextId_ = 1;
    int iterating_ = 0;
    bool hasFinished_ = false;
};

} // namespace engine
