#pragma once

#include "airside/traffic/CarState.h"
#include "airside/vehicles/Vehicle.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

// The vehicle of the car-rental station: sent off by the valet, it drives to its lot, where a rental
// customer gets in and starts its service steps; once they are done it waits for the player's tap,
// pays the station and backs out. A look-ahead ray keeps rental cars nose to tail on the way.
class Car : public Vehicle {
public:
    static constexpr float kLookAheadDistance = 10.0F;
    static constexpr const char* kRentCarTag = "RentCar";

    CarState currentCarState = CarState::Incoming;
    // Where the valet stands once the car has reached its lot.
    engine::Ref<engine::SceneObject> carDoorSide;
    // Origin of the look-ahead ray.
    engine::Ref<engine::SceneObject> rayPoint;

    void Initialize(ReservationSpotVehicle& spot, engine::SplinePath& splineSpawn, ProcessGroup* group,
                    Workstation& workstation) override;
    // Marks the car as waiting for the player's tap; the station is paid only when it leaves.
    void MakeVehicleReady() override;
    // A waiting car leaves, paying the station, while the vault has room; every tap is heard.
    void OnClick() override;
    // Backs out of the lot along the outgoing path.
    void StartLeavingPeriod() override;

    void UpdateCarState(CarState newState) { currentCarState = newState; }
    // Parked at once, with no ramp and the speed kept; the customer starts the service steps.
    void TriggerArrivedAtLot();

protected:
    void LateUpdate() override;

private:
    void LookAhead();
};
