#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// What a virtual camera proposes for the real camera, and what the real camera shows after a blend.
struct CameraState {
    glm::vec3 position{0.0F};
    glm::quat rotation{1.0F, 0.0F, 0.0F, 0.0F};
    // Vertical, in degrees.
    float fieldOfView = 60.0F;

    // From a towards b by weight w (0 gives a, 1 gives b); the rotation takes the short way round.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float w);
};

} // namespace engine
