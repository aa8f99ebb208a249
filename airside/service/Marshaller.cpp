/*
 * Links the crew graph to one guided aircraft. SpawnAircraft gets it from the spawner, subscribes
 * to its arrival, fills the blackboard and starts the process; the arrival comes back to the graph
 * as "OnProcessCompleted". The subscription ends when another aircraft takes over or this
 * component is destroyed.
 */
#include "airside/service/Marshaller.h"

#include "airside/aircraft/Aircraft.h"
#include "airside/spawn/Spawner.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/GraphOwner.h"

void Marshaller::Start() {
    StartCrewGraph();
    if (engine::GraphOwner* owner = fSMOwner.Get()) {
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
    // Must come before the assignment, because StopListening finds the previous aircraft through
    // the same field.
    StopListening();
    aircraft = spawned;
    spawned->OnArrivedAtSpot.Add<&Marshaller::OnArrivedAtSpot>(*this);
    if (engine::GraphOwner* owner = fSMOwner.Get()) {
        owner->blackboard().SetObject("aircraft", spawned);
        // GetWorkPoint goes through aircraft, so that field must be set by now. Both entries are
        // in place before the event, so the graph can read them when it reacts.
        owner->blackboard().SetObject("workPoint", GetWorkPoint().Get());
    }
    SendEvent("OnProcessStarted");
    return aircraft;
}

engine::Ref<engine::SceneObject> Marshaller::GetWorkPoint() const {
    const Aircraft* guided = aircraft.Get();
    const ReservationSpotVehicle* spot = guided ? guided->targetSpot.Get() : nullptr;
    // A missing aircraft or spot gives an empty reference.
    return spot ? spot->workPoint : engine::Ref<engine::SceneObject>{};
}

void Marshaller::OnArrivedAtSpot() {
    SendEvent("OnProcessCompleted");
}

void Marshaller::StopListening() {
    if (Aircraft* guided = aircraft.Get()) {
        guided->OnArrivedAtSpot.Remove<&Marshaller::OnArrivedAtSpot>(*this);
    }
}
