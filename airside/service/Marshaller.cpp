#include "airside/service/Marshaller.h"

#include "airside/aircraft/Aircraft.h"
#include "airside/spawn/Spawner.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/tween/Tween.h"

void Marshaller::Start() {
    if (engine::GraphOwner* owner = fSMOwner.Get()) {
        owner->blackboard().SetObject("animator", animator.Get());
        owner->blackboard().SetObject("waitPoint", waitPoint.Get());
        owner->StartGraph();
        owner->SetEnabled(true);
    }
}

void Marshaller::OnDestroy() {
    StopListening();
}

engine::Ref<Aircraft> Marshaller::SpawnAircraft() {
    Spawner* source = spawner.Get();
    Aircraft* spawned = source ? source->SpawnAircraftApron() : nullptr;
    if (!spawned) {
        return {};
    }
    StopListening();
    aircraft = spawned;
    spawned->OnArrivedAtSpot.Add<&Marshaller::OnArrivedAtSpot>(*this);
    if (engine::GraphOwner* owner = fSMOwner.Get()) {
        owner->blackboard().SetObject("aircraft", spawned);
        owner->blackboard().SetObject("workPoint", GetWorkPoint().Get());
    }
    SendEvent("OnProcessStarted");
    return aircraft;
}

engine::Ref<engine::SceneObject> Marshaller::GetWorkPoint() const {
    const Aircraft* guided = aircraft.Get();
    const ReservationSpotVehicle* spot = guided ? guided->targetSpot.Get() : nullptr;
    return spot ? spot->workPoint : engine::Ref<engine::SceneObject>{};
}

void Marshaller::ToggleAnim(bool enb) {
    if (engine::Animator* controller = animator.Get()) {
        controller->SetBool(kWorkParameter, enb);
    }
}

void Marshaller::Turn(engine::Ref<engine::SceneObject> target) {
    if (const engine::SceneObject* goal = target.Get()) {
        engine::Tween::Rotate(transform(), goal->transform().eulerAngles(), kTweenSeconds)
            .SetLink(sceneObject());
    }
}

void Marshaller::ToggleScale(bool enb) {
    engine::Tween::Scale(transform(), enb ? 1.0F : 0.0F, kTweenSeconds).SetLink(sceneObject());
}

void Marshaller::SendEvent(std::string name) {
    if (engine::GraphOwner* owner = fSMOwner.Get()) {
        owner->SendEvent(name, engine::Value{}, &sceneObject());
    }
}

void Marshaller::OnArrivedAtSpot() {
    SendEvent("OnProcessCompleted");
}

void Marshaller::StopListening() {
    if (Aircraft* guided = aircraft.Get()) {
        guided->OnArrivedAtSpot.Remove<&Marshaller::OnArrivedAtSpot>(*this);
    }
}
