/*
 * Draws one point of the unit disc, turns it into a horizontal offset, logs the values and writes
 * the moved position back, all within the start call.
 */
#include "terminal/agents/RandomOffset.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

#include <array>
#include <charconv>
#include <glm/geometric.hpp>

glm::vec3 RandomOffset::OffsetFor(const glm::vec2& discPoint, float radius, float innerRadius) {
    glm::vec3 offset{discPoint.x, 0.0F, discPoint.y};
    const float length = glm::length(offset);
    if (length > 0.0F) {
        // The push lengthens the offset along its own direction: disc point (0.6, 0) with
        // innerRadius 0.5 gives length 1.1, which a radius of 1 then cuts back to 1. A zero offset
        // has no direction and stays zero.
        offset += offset / length * innerRadius;
    }
    const float pushed = glm::length(offset);
    if (pushed > radius && pushed > 0.0F) {
        offset *= radius / pushed;
    }
    return offset;
}

namespace {

// Fixed-point with two decimals and a point, never the player's separators.
std::string Fixed2(float value) {
    std::array<char, 48> digits{};
    // The largest float needs 39 digits, a sign, a point and two decimals, 43 characters, so the
    // buffer holds any finite value.
    const auto written =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, 2);
    return std::string(digits.data(), written.ptr);
}

} // namespace

std::string RandomOffset::Text(const glm::vec3& value) {
    return "(" + Fixed2(value.x) + ", " + Fixed2(value.y) + ", " + Fixed2(value.z) + ")";
}

void RandomOffset::OnStart() {
    const glm::vec2 q = world().random().InsideUnitCircle();
    const glm::vec3 offset = OffsetFor(q, radius.value(), innerRadius.value());
    const glm::vec3 start = vector.value();
    const glm::vec3 moved = start + offset;
    engine::Log::Info("Random Offset:" + Text({q.x, 0.0F, q.y}) + " / " + Text(offset) + " / " + Text(start) +
                      " / " + Text(moved));
    vector.Set(moved);
    EndAction(true);
}
