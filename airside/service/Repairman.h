#pragma once

#include "airside/service/GroundCrew.h"
#include "engine/core/Ref.h"

#include <vector>

class Aircraft;
class ReservationSpotVehicle;
class Spawner;

// The mechanic of the maintenance bays. Its graph takes a job at a bay whose vehicle waits for repair,
// goes to the bay's work point and starts the vehicle's service steps; the code here only offers the
// operations the graph calls.
class Repairman : public GroundCrew {
public:
    static constexpr float kProcessSeconds = 5.0F;

    // Authored for symmetry with the other crew; the bays are served without it.
    engine::Ref<Spawner> spawner;
    // The bays this repairman serves.
    std::vector<engine::Ref<ReservationSpotVehicle>> reservationSpotVehicles;
    // Shown while working.
    engine::Ref<engine::SceneObject> workVfx;
    // Nothing assigns it in the game; GetWorkPoint reads it when it is set.
    engine::Ref<Aircraft> aircraft;

    // Takes the job at one of the waiting bays, chosen at random; none when no bay waits. Taking it
    // clears the bay's flag at once, so that no other repairman takes it too.
    engine::Ref<ReservationSpotVehicle> GetReservationSpotHandler();
    // Takes the job at this bay and gives the graph its work point.
    void PrepareRepair(engine::Ref<ReservationSpotVehicle> spot);
    // Starts the service steps of the vehicle at the bay.
    void StartProcess(engine::Ref<ReservationSpotVehicle> spot);
    float GetProcessTime(engine::Ref<ReservationSpotVehicle> spot) const;
    // The work point of the aircraft's spot, or else the one the last PrepareRepair gave the graph.
    engine::Ref<engine::SceneObject> GetWorkPoint() const;
    void ToggleVfx(bool enb);

protected:
    void Start() override;
};
