/*
 * Gives crew graphs their basic operations: an animator flag, turn and scale tweens, events and
 * the blackboard set-up. References are looked up at each call, and an empty graph owner, animator
 * or turn target makes that operation do nothing.
 */
#include "airside/service/GroundCrew.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/tween/Tween.h"

void GroundCrew::ToggleAnim(bool enb) {
    if (engine::Animator* controller = animator.Get()) {
        controller->SetBool(kWorkParameter, enb);
    }
}

void GroundCrew::Turn(engine::Ref<engine::SceneObject> target) {
    if (const engine::SceneObject* goal = target.Get()) {
        // Takes the target's world angles as they are now; if the target turns later, the crew
        // member does not follow.
        engine::Tween::Rotate(transform(), goal->transform().eulerAngles(), kTweenSeconds)
            .SetLink(sceneObject());
    }
}

void GroundCrew::ToggleScale(bool enb) {
    engine::Tween::Scale(transform(), enb ? 1.0F : 0.0F, kTweenSeconds).SetLink(sceneObject());
}

void GroundCrew::SendEvent(std::string name) {
    if (engine::GraphOwner* owner = fSMOwner.Get()) {
        owner->SendEvent(name, engine::Value{}, &sceneObject());
    }
}

void GroundCrew::StartCrewGraph() {
    if (engine::GraphOwner* owner = fSMOwner.Get()) {
        // The entries go in before StartGraph, so the graph's first state can already read them.
        owner->blackboard().SetObject("animator", animator.Get());
        owner->blackboard().SetObject("waitPoint", waitPoint.Get());
        owner->StartGraph();
    }
}
