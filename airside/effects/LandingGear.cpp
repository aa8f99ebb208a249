/*
 * Both public calls go through SwingTo, which sets the local angles at once or tweens to them over
 * duration seconds, with the tween linked to this component.
 */
#include "airside/effects/LandingGear.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void LandingGear::CloseLandingGear(bool immediate) {
    SwingTo(targetRotation, immediate, engine::Ease::InBack);
}

void LandingGear::OpenLandingGear(bool immediate) {
    SwingTo(glm::vec3(0.0F), immediate, engine::Ease::OutBack);
}

void LandingGear::SwingTo(const glm::vec3& degrees, bool immediate, engine::Ease ease) {
    if (immediate) {
        transform().SetLocalEulerAngles(degrees);
        return;
    }
    // Stops the earlier swing first, since two tweens would both write the same rotation.
    rotateTween.Kill();
    rotateTween = engine::Tween::LocalRotate(transform(), degrees, duration).SetEase(ease).SetLink(*this);
}
