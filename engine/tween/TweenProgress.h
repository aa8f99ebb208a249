#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/TweenNode.h"
#include "engine/tween/TweenValue.h"

#include <algorithm>
#include <bit>
#include <cstdint>

// How far a tween record has come, and the one-pass frame of the common tween. Only the tween system's
// sources include this.
namespace engine::tweening {

// Where an elapsed time falls: which loop, how far into it, how many loops are done. The very end
// belongs to the last loop. One division, since this runs for every tween every frame.
struct Progress {
    std::int64_t loop = 0;
    double local = 0.0;    // seconds into the loop
    double fraction = 0.0; // of the loop, before any yoyo mirroring
    std::int64_t loopsDone = 0;
    bool reachedEnd = false;
};

inline Progress Measure(const TweenNode& node, double elapsed) {
    if (node.duration <= 0.0) {
        const int loops = std::max(1, node.loops);
        return {loops - 1, 0.0, 1.0, loops, true};
    }
    if (node.loops >= 0 && elapsed >= node.duration * node.loops) {
        return {node.loops - 1, node.duration, 1.0, node.loops, true};
    }
    const double turns = elapsed / node.duration;
    // Elapsed times are never negative, so truncation is the floor.
    const auto loop = static_cast<std::int64_t>(turns);
    const double fraction = turns - static_cast<double>(loop);
    return {loop, elapsed - static_cast<double>(loop) * node.duration, fraction, loop, false};
}

inline bool PlaysBackwards(const TweenNode& node, std::int64_t loop) {
    return node.loopType == LoopType::Yoyo && loop % 2 != 0;
}

// Fraction of the loop, mirrored while a yoyo loop plays backwards.
inline float Fraction(const TweenNode& node, const Progress& progress) {
    return static_cast<float>(PlaysBackwards(node, progress.loop) ? 1.0 - progress.fraction
                                                                  : progress.fraction);
}

inline bool Exists(ObjectId id) {
    return id.IsNull() || ResolveObject(id) != nullptr;
}

// Its object, target and link (those it has) all exist.
inline bool TargetsAlive(const TweenNode& node) {
    if (!Exists(node.subject)) {
        return false;
    }
    if (!node.hasTargetOrLink) {
        return true;
    }
    const TweenExtras& ids = *node.extras;
    return (ids.target == node.subject || Exists(ids.target)) && Exists(ids.link);
}

// Which way a yoyo loop goes changes from tween to tween, so a branch on it would mispredict half the time.
inline double SelectWithoutBranch(bool condition, double ifTrue, double ifFalse) {
    const std::uint64_t mask = 0ULL - static_cast<std::uint64_t>(condition);
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(ifTrue) & mask) |
                                 (std::bit_cast<std::uint64_t>(ifFalse) & ~mask));
}

// A running root tweener with no per-step callbacks: nothing can interrupt its frame short of its end.
inline bool RunsFreely(const TweenNode& root) {
    return root.started && root.delayDone && !root.paused && !root.complete && !root.stepCallbacks &&
           root.kind == NodeKind::Tweener && root.duration > 0.0;
}

// Where a free-running tween gets to in a frame of dt seconds of its own clock; false, with nothing
// measured, when it would reach its end and so needs the full step.
struct RunStep {
    double elapsed = 0.0;
    std::int64_t loop = 0;
    float fraction = 0.0F; // of the loop, mirrored for yoyo
};

[[gnu::always_inline]] inline bool MeasureWithinRun(const TweenNode& root, double dt, RunStep& step) {
    const double elapsed = std::max(0.0, root.elapsed + dt);
    if (root.loops >= 0 && elapsed >= root.duration * root.loops) {
        return false;
    }
    const double turns = elapsed / root.duration;
    const auto loop = static_cast<std::int64_t>(turns);
    const double fraction = turns - static_cast<double>(loop);
    step = {elapsed, loop,
            static_cast<float>(SelectWithoutBranch(PlaysBackwards(root, loop), 1.0 - fraction, fraction))};
    return true;
}

inline bool WritesThroughSetter(const TweenNode& root) {
    return root.property == Property::Value && root.interpolation == Interpolation::Lerp;
}

inline glm::vec4 SetterValue(const TweenNode& root, const RunStep& step) {
    if (root.valueKind == ValueKind::Float) {
        // The other three lanes of a float stay zero; the setter reads the first alone.
        return {LerpFloatAt(root, step.loop, step.fraction), 0.0F, 0.0F, 0.0F};
    }
    return LerpAt(root, step.loop, step.fraction);
}

// One frame of dt seconds (of its own clock) for the common case: a tween that runs freely (above) and
// stays short of its end. It comes to what the player's Advance does (the same progress, value and loop
// count). False, with nothing done, for every other tween.
inline bool AdvanceWithinRun(TweenNode& root, double dt) {
    RunStep step;
    if (!RunsFreely(root) || !MeasureWithinRun(root, dt, step) || !TargetsAlive(root)) {
        return false;
    }
    root.elapsed = step.elapsed;
    root.loopsDone = step.loop;
    if (WritesThroughSetter(root)) {
        root.setter(SetterValue(root, step));
    } else {
        // Its objects exist (checked above), so the value always lands.
        ApplyAt(root, step.loop, step.fraction);
    }
    return true;
}

} // namespace engine::tweening
