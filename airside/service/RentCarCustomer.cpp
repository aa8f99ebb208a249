/*
 * Start runs the customer's graph, and the public methods are the steps of its trip, ending in
 * ArrivedCar, which attaches the customer to its car and sets the car going.
 */
#include "airside/service/RentCarCustomer.h"

#include "airside/traffic/Car.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/tween/Tween.h"

void RentCarCustomer::Start() {
    if (engine::GraphOwner* owner = fSMOwner.Get()) {
        // The blackboard is filled before the graph starts, so its first state can already read
        // the animator.
        owner->blackboard().SetObject("animator", animator.Get());
        owner->StartGraph();
    }
}

void RentCarCustomer::ArrivedCar() {
    Car* taken = car.Get();
    if (!taken) {
        return;
    }
    // The customer is parented, not destroyed: it shrinks over 0.2 s while already attached to the
    // car, and the service steps do not wait for that.
    transform().SetParent(&taken->transform());
    ToggleScale(false);
    taken->StartProcessSequence();
}

void RentCarCustomer::SetParent(engine::Ref<engine::SceneObject> parent) {
    if (engine::SceneObject* newParent = parent.Get()) {
        transform().SetParent(&newParent->transform());
    }
}

void RentCarCustomer::ToggleScale(bool enb) {
    engine::Tween::Scale(transform(), enb ? 1.0F : 0.0F, kTweenSeconds).SetLink(sceneObject());
}

void RentCarCustomer::Turn(engine::Ref<engine::SceneObject> target) {
    if (const engine::SceneObject* goal = target.Get()) {
        engine::Tween::Rotate(transform(), goal->transform().eulerAngles(), kTweenSeconds)
            .SetLink(sceneObject());
    }
}

void RentCarCustomer::SendEvent(std::string name) {
    if (engine::GraphOwner* owner = fSMOwner.Get()) {
        owner->SendEvent(name, engine::Value{}, &sceneObject());
    }
}
