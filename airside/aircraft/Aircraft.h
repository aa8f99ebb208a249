#pragma once

#include "airside/aircraft/AircraftState.h"
#include "airside/vehicles/Vehicle.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Callback.h"

namespace engine {
class SceneObject;
}

class Bus;
class CarRaySystem;
class GetInBusCustomerController;
class PassengerCount;

// The vehicle of an aircraft station: it lands, taxis to an apron stand (boarding waiting passengers
// and getting its luggage loaded) or to a maintenance bay (waiting for a repairman), is served, and is
// dispatched by a tap once ready, pushing back out of its stand.
class Aircraft : public Vehicle {
public:
    engine::Callback<> OnTouchdown;
    AircraftState currentAircraftState = AircraftState::Incoming;
    engine::Callback<> OnLandingGearOpen;
    engine::Callback<> OnLandingGearClose;
    engine::Callback<> OnPassengerBoarded;
    engine::Ref<::PassengerCount> passengerCountUI;
    // Passengers still expected at the current boarding.
    int passengerCount = 0;
    int currentPassengerCount = 0;
    // Where boarding passengers walk to and where arriving people appear.
    engine::Ref<engine::SceneObject> boardingPoint;
    engine::Ref<GetInBusCustomerController> getInBusCustomerController;
    engine::Ref<CarRaySystem> carRaySystem;
    engine::Ref<Bus> bus;
    // The follower's speed on the first frame; for reference only.
    float speed = 0.0F;
    bool passengersDone = false;
    bool luggageDone = false;

    int PassengerCount() const { return passengerCount; }

    void Initialize(ReservationSpotVehicle& spot, engine::SplinePath& splineSpawn, ProcessGroup* group,
                    Workstation& workstation) override;
    // Marks the aircraft ready; the station is paid only when it is dispatched.
    void MakeVehicleReady() override;
    // Dispatches a ready aircraft while the station's vault has room; every tap gives its feedback.
    void OnClick() override;
    // A push-back: out of the stand backwards along the outgoing path.
    void StartLeavingPeriod() override;
    void ApproachFinalDestination() override;

    void UpdatePlaneState(AircraftState newState) { currentAircraftState = newState; }
    void Touchdown() { OnTouchdown.Invoke(); }
    void OpenLandingGear() { OnLandingGearOpen.Invoke(); }
    void CloseLandingGear() { OnLandingGearClose.Invoke(); }

    void TriggerArrivedAtApron();
    void TriggerArrivedAtBay();
    void PassengersDone();
    void LuggageDone();
    void SetCarRaySystem(bool value);
    // Where passengers get off and on: the door, or (with a warning) the aircraft itself.
    engine::SceneObject& BoardingPointOrSelf();

protected:
    void Start() override;

private:
    void QueueLuggage(ReservationSpotVehicle* spot);
    void CallPassengers();
    void OnePassengerBoarded();

    // How many passengers answered the call at this boarding: the counter's total.
    int boardingTotal_ = 0;
};
