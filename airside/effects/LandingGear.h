#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

#include <glm/vec3.hpp>

// A landing gear leg that swings between out (no rotation) and retracted (targetRotation).
class LandingGear : public engine::Component {
public:
    // The retracted local Euler angles.
    glm::vec3 targetRotation{0.0F};
    float duration = 0.8F;
    engine::TweenHandle rotateTween;

    void CloseLandingGear(bool immediate);
    void OpenLandingGear(bool immediate);

private:
    void SwingTo(const glm::vec3& degrees, bool immediate, engine::Ease ease);
};
