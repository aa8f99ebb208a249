/*
 * Fills lists of offsets from a start value, each paired with the fraction of the duration at
 * which it is reached, for punch and shake motions. Both builders take their number of points from
 * SwingCount, empty the caller's list first and finish on a zero offset at fraction 1.
 */
#include "engine/tween/TweenEffects.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::tweening {
namespace {

// Segment i of n ends at this fraction when segment lengths grow as 1, 2, 3, ...
float GrowingSegmentEnd(int i, int n) {
    // Four segments end at 2/20, 6/20, 12/20 and 1, so their lengths are 0.1, 0.2, 0.3 and 0.4.
    // The last end is set to 1 directly, which keeps rounding out of it.
    const auto done = static_cast<float>((i + 1) * (i + 2));
    const auto all = static_cast<float>(n * (n + 1));
    return i == n - 1 ? 1.0F : done / all;
}

float EvenSegmentEnd(int i, int n) {
    return i == n - 1 ? 1.0F : static_cast<float>(i + 1) / static_cast<float>(n);
}

glm::vec3 ClampLength(const glm::vec3& vector, float maximum) {
    const float length = glm::length(vector);
    return length > maximum && length > 0.0F ? vector * (maximum / length) : vector;
}

glm::vec3 DirectionInPlane(float degrees) {
    const float radians = glm::radians(degrees);
    return {std::cos(radians), std::sin(radians), 0.0F};
}

} // namespace

int SwingCount(int vibrato, float duration) {
    // The product is truncated: vibrato 10 over 0.25 s gives 2.5 and so 2 swings.
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

void BuildPunchPath(std::vector<PathPoint>& path, const glm::vec3& punch, float duration, int vibrato,
                    float elasticity) {
    const float bounce = std::clamp(elasticity, 0.0F, 1.0F);
    const int swings = SwingCount(vibrato, duration);
    const float strength = glm::length(punch);
    const float decay = strength / static_cast<float>(swings);
    path.clear();
    for (int i = 0; i < swings; ++i) {
        const float remaining = strength - decay * static_cast<float>(i);
        glm::vec3 offset(0.0F);
        if (i == 0) {
            offset = punch;
        } else if (i < swings - 1) {
            // Odd swings go back, scaled by bounce. A punch of length 1 with elasticity 0.5 and
            // four swings has signed lengths 1, -0.375, 0.5 and 0.
            offset = i % 2 != 0 ? -ClampLength(punch, remaining * bounce) : ClampLength(punch, remaining);
        }
        path.push_back({glm::vec4(offset, 0.0F), GrowingSegmentEnd(i, swings)});
    }
}

void BuildShakePath(std::vector<PathPoint>& path, Random& random, const glm::vec3& strength, float duration,
                    int vibrato, float randomness, bool fadeOut) {
    const int swings = SwingCount(vibrato, duration);
    float angle = random.Range(0.0F, 360.0F);
    path.clear();
    for (int i = 0; i < swings; ++i) {
        glm::vec3 offset(0.0F);
        if (i < swings - 1) {
            if (i > 0) {
                // The angle carries over, so the random parts add up from swing to swing.
                angle = angle - 180.0F + random.Range(-randomness, randomness);
            }
            const glm::quat tilt = glm::angleAxis(glm::radians(random.Range(-randomness, randomness)), kUp);
            // Four fading swings have factors 1, 0.75 and 0.5 before the zero offset.
            const float fade = fadeOut ? 1.0F - static_cast<float>(i) / static_cast<float>(swings) : 1.0F;
            offset = (tilt * DirectionInPlane(angle)) * strength * fade;
        }
        const float end = fadeOut ? GrowingSegmentEnd(i, swings) : EvenSegmentEnd(i, swings);
        path.push_back({glm::vec4(offset, 0.0F), end});
    }
}

} // namespace engine::tweening
