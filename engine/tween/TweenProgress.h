#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/TweenNode.h"
#include "engine/tween/TweenValue.h"

#include <algorithm>
#include <array>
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
    return Exists(node.subject) && (node.target == node.subject || Exists(node.target)) && Exists(node.link);
}

// One frame of dt seconds (of its own clock) for the common case: a running root tweener that stays
// short of its end and has no per-step callbacks, so that nothing can interrupt it. It comes to what
// the player's Advance does (the same progress, value and loop count). False, with nothing done, for
// every other tween.
inline bool AdvanceWithinRun(TweenNode& root, double dt) {
    constexpr std::uint8_t kStepCallbacks =
        TweenNode::Bit(TweenEvent::Update) | TweenNode::Bit(TweenEvent::StepComplete);
    if (root.kind != NodeKind::Tweener || !root.started || !root.delayDone || root.paused || root.complete ||
        root.duration <= 0.0 || (root.callbackMask & kStepCallbacks) != 0) {
        return false;
    }
    const double elapsed = std::max(0.0, root.elapsed + dt);
    if ((root.loops >= 0 && elapsed >= root.duration * root.loops) || !TargetsAlive(root)) {
        return false;
    }
    const double turns = elapsed / root.duration;
    const auto loop = static_cast<std::int64_t>(turns);
    const double fraction = turns - static_cast<double>(loop);
    // Picked without a branch: which way a yoyo loop goes changes from tween to tween.
    const std::array<double, 2> ways{fraction, 1.0 - fraction};
    const float mirrored = static_cast<float>(ways[PlaysBackwards(root, loop) ? 1 : 0]);
    root.elapsed = elapsed;
    root.loopsDone = loop;
    if (root.property == Property::Value && root.interpolation == Interpolation::Lerp) {
        if (root.valueKind == ValueKind::Float) {
            // The other three lanes of a float stay zero; the setter reads the first alone.
            root.setter(glm::vec4(LerpAt(root, loop, mirrored).x, 0.0F, 0.0F, 0.0F));
        } else {
            root.setter(LerpAt(root, loop, mirrored));
        }
    } else {
        // Its object exists (checked above), so the value always lands.
        ApplyAt(root, loop, mirrored);
    }
    return true;
}

} // namespace engine::tweening
