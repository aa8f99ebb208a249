/*
 * Fakes a walk by offsetting the body's local position and rotation from a rest pose. Start
 * records that pose and looks for an animator if none is set; LateUpdate rebuilds the transform
 * from the pose instead of adding to the last result, so offsets don't pile up.
 */
#include "engine/anim/WalkBob.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

void WalkBob::Start() {
    if (!animator) {
        if (Animator* found = sceneObject().GetComponentInParent<Animator>()) {
            animator = *found;
        }
    }
    restPosition_ = transform().localPosition();
    restRotation_ = transform().localRotation();
}

void WalkBob::LateUpdate() {
    const Animator* walker = animator.Get();
    if (!walker || !walker->GetBool(parameter)) {
        // Restarting the phase makes the next walk begin from the rest pose without a jump.
        phase_ = 0.0F;
        transform().SetLocalPosition(restPosition_);
        transform().SetLocalRotation(restRotation_);
        return;
    }
    // One step is half a sine period: the body rises off each foot and leans over it in turn.
    phase_ = std::fmod(phase_ + stepsPerSecond * glm::pi<float>() * world().time().deltaTime(),
                       2.0F * glm::pi<float>());
    // With the default fields, a phase of pi/2 lifts by 0.35 and rolls 4 degrees; 3pi/2 lifts by
    // 0.35 again but rolls -4.
    const float lift = std::abs(std::sin(phase_)) * bobHeight;
    const float roll = std::sin(phase_) * rollDegrees;
    transform().SetLocalPosition(restPosition_ + glm::vec3(0.0F, lift, 0.0F));
    transform().SetLocalRotation(restRotation_ *
                                 glm::angleAxis(glm::radians(roll), glm::vec3(0.0F, 0.0F, 1.0F)));
}

} // namespace engine
