/*
 * Blends two camera poses: position and field of view linearly, rotation by slerp, renormalised so
 * that rounding cannot leave a non-unit quaternion.
 */
#include "engine/camera/CameraState.h"

#include <glm/common.hpp>

namespace engine {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float w) {
    CameraState result;
    result.position = glm::mix(a.position, b.position, w);
    result.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, w));
    result.fieldOfView = glm::mix(a.fieldOfView, b.fieldOfView, w);
    return result;
}

} // namespace engine
