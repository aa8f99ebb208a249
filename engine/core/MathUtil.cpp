#include "engine/core/MathUtil.h"

#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>
#include <limits>

namespace engine {
namespace {

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0F);
    if (wrapped < 0.0F) {
        wrapped += 360.0F;
    }
    // Rounding may land exactly on 360 for tiny negative inputs.
    return wrapped >= 360.0F ? 0.0F : wrapped;
}

} // namespace

glm::quat EulerDegreesToQuat(const glm::vec3& degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(radians.x, kRight);
    const glm::quat qy = glm::angleAxis(radians.y, kUp);
    const glm::quat qz = glm::angleAxis(radians.z, kForward);
    return qy * qx * qz;
}

glm::vec3 QuatToEulerDegrees(const glm::quat& rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm is column-major: m[column][row]. For R = Ry * Rx * Rz, row 1 column 2 is -sin(x).
    const float sinX = glm::clamp(-m[2][1], -1.0F, 1.0F);
    const float x = std::asin(sinX);
    float y = 0.0F;
    float z = 0.0F;
    if (std::abs(sinX) < 0.9999F) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only y - z (or y + z) is defined; put it all into y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) {
        return sum;
    }
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

} // namespace engine
