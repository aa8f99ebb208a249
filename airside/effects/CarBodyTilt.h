#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}

// Tilts a car body with the car's acceleration at every physics step: braking tips the nose down,
// speeding up lifts it, turning rolls the body, each by up to its tilt amount in degrees, and a car at
// rest settles back to level.
class CarBodyTilt : public engine::Component {
public:
    // The car whose motion is read; this object's parent when not authored.
    engine::Ref<engine::SceneObject> carTransform;
    float tiltAmount_Front = 10.0F;
    float tiltAmount_Side = 10.0F;
    // Smoothing time in physics steps.
    float damping = 3.0F;
    glm::vec3 lastPosition{0.0F};
    glm::vec3 lastVelocity{0.0F};
    float pitch = 0.0F;
    float roll = 0.0F;
    float pitchVelocity = 0.0F;
    float rollVelocity = 0.0F;

protected:
    void Start() override;
    void FixedUpdate() override;
};
