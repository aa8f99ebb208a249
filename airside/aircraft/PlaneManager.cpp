/*
 * Passes path triggers on to the vehicle that crossed them. A handler supplies a component type
 * and a short action, and OnVehicle finds that component on the crossing object and runs the
 * action during the same call. No state is kept between triggers, so their order along the path
 * decides the order of the operations.
 */
#include "airside/aircraft/PlaneManager.h"

#include "airside/aircraft/Aircraft.h"
#include "airside/traffic/Car.h"
#include "engine/core/SceneObject.h"

namespace {

// A trigger crossed by something that is not the expected kind of vehicle does nothing.
template <class T, class Action>
void OnVehicle(const PlaneManager::SplineUser& splineUser, Action action) {
    // An empty reference resolves to null and ends in the same way as a missing component.
    const engine::SceneObject* user = splineUser.Get();
    if (T* vehicle = user ? user->GetComponent<T>() : nullptr) {
        action(*vehicle);
    }
}

} // namespace

void PlaneManager::OnLanded(SplineUser splineUser) {
    OnVehicle<Aircraft>(splineUser, [](Aircraft& aircraft) { aircraft.Touchdown(); });
}

void PlaneManager::OnWait(SplineUser splineUser) {
    // No handler here makes the opposite call with true.
    OnVehicle<Aircraft>(splineUser, [](Aircraft& aircraft) { aircraft.ToggleMovement(false); });
}

void PlaneManager::OnLandingGearClose(SplineUser splineUser) {
    OnVehicle<Aircraft>(splineUser, [](Aircraft& aircraft) { aircraft.CloseLandingGear(); });
}

void PlaneManager::OnLandingGearOpen(SplineUser splineUser) {
    OnVehicle<Aircraft>(splineUser, [](Aircraft& aircraft) { aircraft.OpenLandingGear(); });
}

void PlaneManager::OnOpenCarRaySystem(SplineUser splineUser) {
    // This and the closing trigger make the same call with opposite values, so the one crossed
    // last has the final say.
    OnVehicle<Aircraft>(splineUser, [](Aircraft& aircraft) { aircraft.SetCarRaySystem(true); });
}

void PlaneManager::OnCloseCarRaySystem(SplineUser splineUser) {
    OnVehicle<Aircraft>(splineUser, [](Aircraft& aircraft) { aircraft.SetCarRaySystem(false); });
}

void PlaneManager::OnArrivedAtApron(SplineUser splineUser) {
    OnVehicle<Aircraft>(splineUser, [](Aircraft& aircraft) { aircraft.TriggerArrivedAtApron(); });
}

void PlaneManager::OnArrivedAtBay(SplineUser splineUser) {
    OnVehicle<Aircraft>(splineUser, [](Aircraft& aircraft) { aircraft.TriggerArrivedAtBay(); });
}

void PlaneManager::OnArrivedAtLot(SplineUser splineUser) {
    // The lookup asks for Car, so an aircraft crossing this trigger is left alone.
    OnVehicle<Car>(splineUser, [](Car& car) { car.TriggerArrivedAtLot(); });
}

void PlaneManager::OnApproachFinalDestinationAircraft(SplineUser splineUser) {
    // Aircraft and cars have separate final approach triggers; a path needs the one that matches
    // its traffic.
    OnVehicle<Aircraft>(splineUser, [](Aircraft& aircraft) { aircraft.ApproachFinalDestination(); });
}

void PlaneManager::OnApproachFinalDestinationCar(SplineUser splineUser) {
    OnVehicle<Car>(splineUser, [](Car& car) { car.ApproachFinalDestination(); });
}

void PlaneManager::OnAccelerateHalf(SplineUser splineUser) {
    // Looking up Vehicle rather than Aircraft or Car keeps the speed triggers general. The speeds
    // are independent constants: 0.75 is three fifths of 1.25, not an exact half.
    OnVehicle<Vehicle>(splineUser,
                       [](Vehicle& vehicle) { vehicle.SetSpeed(kHalfSpeed, kAccelerateSeconds); });
}

void PlaneManager::OnAccelerateMax(SplineUser splineUser) {
    OnVehicle<Vehicle>(splineUser, [](Vehicle& vehicle) { vehicle.SetSpeed(kMaxSpeed, kAccelerateSeconds); });
}
