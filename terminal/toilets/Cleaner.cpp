/*
 * Supplies the movements and the animation flag for the cleaner's graph and passes events into it.
 * Start brings the object to its visible size and switches the graph on. A missing animator, graph
 * or target just skips that step.
 */
#include "terminal/toilets/Cleaner.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/tween/Tween.h"

void Cleaner::Start() {
    engine::Tween::Scale(transform(), kVisibleScale, kAppearSeconds).SetLink(sceneObject());
    // The graph is enabled without waiting for the appear tween, so it may run while the object is
    // still growing.
    if (engine::GraphOwner* owner = fsmOwner.Get()) {
        owner->SetEnabled(true);
    }
}

void Cleaner::StartAnim() {
    SetCleaning(true);
}

void Cleaner::StopAnim() {
    SetCleaning(false);
}

void Cleaner::SetCleaning(bool on) {
    if (engine::Animator* body = animator.Get()) {
        body->SetBool(kCleanParameter, on);
    }
}

void Cleaner::RotateTo(engine::Ref<engine::SceneObject> target) {
    if (const engine::SceneObject* goal = target.Get()) {
        engine::Tween::Rotate(transform(), goal->transform().eulerAngles(), kTurnSeconds)
            .SetLink(sceneObject());
    }
}

void Cleaner::SendEvent(std::string name) {
    SendEvent(std::move(name), engine::Value{});
}

void Cleaner::SendEvent(std::string name, const engine::Value& value) {
    if (engine::GraphOwner* owner = fsmOwner.Get()) {
        owner->SendEvent(name, value, this);
    }
}
