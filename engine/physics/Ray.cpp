/*
 * Turns a screen point into a ray by unprojecting the same pixel at the near and far clip depths
 * through the inverse view-projection matrix.
 */
#include "engine/physics/Ray.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

namespace engine {

Ray RayThroughScreenPoint(const glm::mat4& viewProjection, const glm::vec2& screenPoint,
                          const glm::vec2& screenSize) {
    // Maps pixels to -1..1: x = 200 on a width of 800 gives -0.5. A size of zero or less gives 0,
    // the centre.
    const glm::vec2 ndc{screenSize.x > 0.0F ? 2.0F * screenPoint.x / screenSize.x - 1.0F : 0.0F,
                        screenSize.y > 0.0F ? 2.0F * screenPoint.y / screenSize.y - 1.0F : 0.0F};
    const glm::mat4 inverse = glm::inverse(viewProjection);
    const glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0F, 1.0F);
    const glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0F, 1.0F);
    const glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 to = glm::vec3(farPoint) / farPoint.w;
    return {from, glm::normalize(to - from)};
}

} // namespace engine
