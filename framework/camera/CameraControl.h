#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

namespace engine {
class SceneObject;
class VirtualCamera;
} // namespace engine

namespace VelmoraGame::CameraSystem {

// Desktop and editor play: pans the camera's target with the keyboard axes and zooms the lens with the
// mouse wheel, inside fixed bounds.
class CameraControl : public engine::Component {
public:
    engine::Ref<engine::VirtualCamera> virtualCamera;
    // The point the camera follows.
    engine::Ref<engine::SceneObject> targetObject;
    // World units per second at full axis deflection.
    float panSpeed = 20.0F;
    // Degrees of field of view per unit of wheel movement.
    float zoomSpeed = 10.0F;
    float minFOV = 20.0F;
    float maxFOV = 100.0F;
    // Pan bounds on the ground plane: x is x, y is z.
    glm::vec2 boundaryMin{-10.0F, -10.0F};
    glm::vec2 boundaryMax{10.0F, 10.0F};

protected:
    void Update() override;

private:
    void Pan(float deltaTime);
    void Zoom();
};

} // namespace VelmoraGame::CameraSystem
