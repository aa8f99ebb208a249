/*
 * Samples a keyed curve: Evaluate settles the empty and out-of-range cases first, then finds the
 * two keys around the time and gives them to the cubic.
 */
#include "engine/camera/AnimationCurve.h"

#include <algorithm>

namespace engine {
namespace {

float Hermite(const Keyframe& left, const Keyframe& right, float time) {
    const float span = right.time - left.time;
    if (span <= 0.0F) {
        return right.value;
    }
    const float t = (time - left.time) / span;
    // Slopes are per unit of time while t runs 0 to 1, hence the span factor on both tangents.
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0F * t3 - 3.0F * t2 + 1.0F;
    const float h10 = t3 - 2.0F * t2 + t;
    const float h01 = -2.0F * t3 + 3.0F * t2;
    const float h11 = t3 - t2;
    return h00 * left.value + h10 * span * left.outTangent + h01 * right.value + h11 * span * right.inTangent;
}

} // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0F;
    }
    // Negated so that a NaN time also ends here instead of reaching the search.
    if (!(time > keys.front().time)) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The time is now strictly inside the key range, so right is neither the first key nor the
    // end.
    const auto right = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    return Hermite(*(right - 1), *right, time);
}

} // namespace engine
