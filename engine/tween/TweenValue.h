#pragma once

#include "engine/tween/EaseCurve.h"
#include "engine/tween/TweenNode.h"

#include <cstdint>
#include <glm/common.hpp>
#include <glm/vec4.hpp>

// Reading, interpolating and writing the value of one tween record.
namespace engine::tweening {

// The current value of the tween's property; false when its object is gone.
bool ReadCurrent(const TweenNode& node, glm::vec4& value);
// Takes the start value (unless one was given) and turns relative or Euler ends into plain ones.
bool CaptureStart(TweenNode& node);
// Makes the given end the start and the current value the end, and shows the start at once. False
// when the target is gone or the tween has no from form (punch, shake, jump, axis-add rotations).
bool CaptureFrom(TweenNode& node, bool relative);
// Uses the given value as the start and shows it at once. False when the kind does not fit.
bool SetStartValue(TweenNode& node, ValueKind kind, const glm::vec4& value);
// Writes the value at a fraction of one loop (already mirrored for yoyo) of the given loop index.
bool ApplyAt(TweenNode& node, std::int64_t loop, float fraction);

// The value of a component-wise tween at a fraction of the given loop; incremental loops add the
// change once per loop done.
inline float IncrementSteps(const TweenNode& node, std::int64_t loop) {
    return static_cast<float>(node.loopType == LoopType::Incremental ? loop : 0);
}

[[gnu::always_inline]] inline glm::vec4 LerpAt(const TweenNode& node, std::int64_t loop, float fraction) {
    return glm::mix(node.start, node.end, Eased(node.ease, fraction)) +
           (node.end - node.start) * IncrementSteps(node, loop);
}

// The first lane of LerpAt alone, for float tweens: the same operations, so the same bits.
[[gnu::always_inline]] inline float LerpFloatAt(const TweenNode& node, std::int64_t loop, float fraction) {
    return glm::mix(node.start.x, node.end.x, Eased(node.ease, fraction)) +
           (node.end.x - node.start.x) * IncrementSteps(node, loop);
}

// Height above the straight line of a jump, in [0, 1], for an eased fraction and a number of jumps.
float JumpArc(float fraction, int jumps);

} // namespace engine::tweening
