#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Camera;
class World;

// Where the 3D scene is seen from for one frame.
struct RenderView {
    glm::mat4 view{1.0F};
    glm::mat4 projection{1.0F};
    glm::mat4 viewProjection{1.0F};
    glm::vec3 eye{0.0F};
    glm::vec3 forward{0.0F, 0.0F, 1.0F};
    // False when the scene has no main camera: only the sky and screen-space UI are drawn.
    bool hasCamera = false;

    static RenderView FromCamera(const Camera& camera);
    // The main camera's view, or none.
    static RenderView Main(const World& world);
    // Distance along the view direction, for sorting see-through things back to front.
    float Depth(const glm::vec3& point) const;
};

} // namespace engine
