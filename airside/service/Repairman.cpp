/*
 * Lets the graph claim a waiting bay, find its work point and start the service there. A bay's
 * readyToRepair flag marks an open job: GetReservationSpotHandler picks among flagged bays, and
 * both it and PrepareRepair clear the flag. PrepareRepair also stores the work point on the
 * blackboard, where GetWorkPoint looks when no aircraft is set.
 */
#include "airside/service/Repairman.h"

#include "airside/aircraft/Aircraft.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fsm/GraphOwner.h"

void Repairman::Start() {
    StartCrewGraph();
}

engine::Ref<ReservationSpotVehicle> Repairman::GetReservationSpotHandler() {
    std::vector<ReservationSpotVehicle*> waiting;
    for (const auto& bay : reservationSpotVehicles) {
        // Bays that are gone are skipped, so the random pick below is made only among live bays
        // with an open job.
        if (ReservationSpotVehicle* spot = bay.Get(); spot && spot->readyToRepair) {
            waiting.push_back(spot);
        }
    }
    // Without a waiting bay there is no valid index to draw.
    if (waiting.empty()) {
        return {};
    }
    ReservationSpotVehicle* chosen =
        waiting[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(waiting.size())))];
    chosen->readyToRepair = false;
    return *chosen;
}

void Repairman::PrepareRepair(engine::Ref<ReservationSpotVehicle> spot) {
    ReservationSpotVehicle* bay = spot.Get();
    if (!bay) {
        return;
    }
    if (engine::GraphOwner* owner = fSMOwner.Get()) {
        owner->blackboard().SetObject("workPoint", bay->workPoint.Get());
    }
    // Already false for a bay from GetReservationSpotHandler; this also claims one that was chosen
    // in some other way.
    bay->readyToRepair = false;
}

void Repairman::StartProcess(engine::Ref<ReservationSpotVehicle> spot) {
    if (const ReservationSpotVehicle* bay = spot.Get()) {
        // The steps belong to the aircraft assigned to the bay, so a bay without one starts
        // nothing.
        if (Aircraft* vehicle = bay->aircraft.Get()) {
            vehicle->StartProcessSequence();
        }
    }
}

float Repairman::GetProcessTime(engine::Ref<ReservationSpotVehicle> spot) const {
    (void)spot;
    // The time does not depend on the bay, and an empty reference gets the same 5 seconds.
    return kProcessSeconds;
}

engine::Ref<engine::SceneObject> Repairman::GetWorkPoint() const {
    // A set aircraft takes precedence even when it has no spot: the result is then empty, without
    // falling back to the blackboard.
    if (const Aircraft* guided = aircraft.Get()) {
        const ReservationSpotVehicle* spot = guided->targetSpot.Get();
        return spot ? spot->workPoint : engine::Ref<engine::SceneObject>{};
    }
    const engine::GraphOwner* owner = fSMOwner.Get();
    // The blackboard entry is untyped, so the cast turns one that is not a SceneObject into null.
    return owner ? dynamic_cast<engine::SceneObject*>(owner->blackboard().GetObject("workPoint"))
                 : engine::Ref<engine::SceneObject>{};
}

void Repairman::ToggleVfx(bool enb) {
    if (engine::SceneObject* vfx = workVfx.Get()) {
        vfx->SetActive(enb);
    }
}
