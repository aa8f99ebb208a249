#pragma once

#include "engine/reflect/Record.h"

#include <vector>

namespace engine {

// One key of a curve: its value at a time and the slopes on either side.
struct Keyframe : Record {
    float time = 0.0F;
    float value = 0.0F;
    float inTangent = 0.0F;
    float outTangent = 0.0F;
};

// An authored curve through keys in time order: cubic (Hermite) between neighbouring keys, by the
// left key's outTangent and the right key's inTangent; before the first key and after the last it
// holds their values. No keys read 0.
struct AnimationCurve : Record {
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> curveKeys) : keys(std::move(curveKeys)) {}

    float Evaluate(float time) const;
};

} // namespace engine
