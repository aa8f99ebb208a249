#pragma once

#include "engine/core/Ray.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace engine {

// The ray from a camera (its view-projection matrix) through a screen point in pixels (origin bottom
// left, y up): from the near plane away from the camera.
Ray RayThroughScreenPoint(const glm::mat4& viewProjection, const glm::vec2& screenPoint,
                          const glm::vec2& screenSize);

} // namespace engine
