/*
 * Enters the road traffic types in the type registry under fixed string names: the junction
 * records, the components that steer, hold back or count vehicles, the curbside station, and the
 * rental car with its states. Records and the enum are registered ahead of the components here
 * that use them. Fields and operations left out of an entry can be reached from C++ only. The
 * function keeps no state of its own and only hands names and member pointers to the registry.
 */
#include "airside/traffic/TrafficTypes.h"

#include "airside/traffic/Car.h"
#include "airside/traffic/CarRaySystem.h"
#include "airside/traffic/CarStation.h"
#include "airside/traffic/Junction.h"
#include "airside/traffic/JunctionHandler.h"
#include "airside/traffic/JunctionTarget.h"
#include "airside/traffic/StationTrafficOrder.h"
#include "airside/traffic/TrafficControlPoint.h"
#include "airside/traffic/TrafficHandler.h"
#include "airside/traffic/TrafficSafeControl.h"
#include "airside/vehicles/VehicleSO.h"
#include "engine/reflect/Registration.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "terminal/people/Customer.h"
#include "terminal/people/PassengerSpawner.h"

// The strings are separate from the C++ names: renaming a member leaves its string as it was, and
// changing a string cuts off whatever refers to the old one.
void RegisterTrafficTypes(engine::TypeRegistry& registry) {
    registry.Struct<JunctionTarget>("JunctionTarget")
        .Field("splinePath", &JunctionTarget::splinePath)
        .Field("ToggleDirection", &JunctionTarget::ToggleDirection);
    registry.Struct<JunctionPath>("JunctionPath")
        .Field("destinationPathId", &JunctionPath::destinationPathId);
    // Holds its paths as a list of JunctionPath, the record registered just above.
    registry.Struct<Junction>("Junction").Field("id", &Junction::id).Field("paths", &Junction::paths);
    // Has no fields or operations to list; the entry only makes the type known by name.
    registry.Component<TrafficHandler>("TrafficHandler");
    // The target list is used up as the vehicle takes its branches, so read during play it shows
    // the branches still ahead and not the full route.
    registry.Component<JunctionHandler>("JunctionHandler")
        .Field("vehicle", &JunctionHandler::vehicle)
        .Field("junctionTargets", &JunctionHandler::junctionTargets)
        .Field("follower", &JunctionHandler::follower);
    // KillRequest is the one operation with a name. ToggleFollow and the running sequence are left
    // out, and the trigger methods are overrides of the listener interface.
    registry.Component<CarRaySystem>("CarRaySystem")
        .Field("splineFollower", &CarRaySystem::splineFollower)
        .Field("speed", &CarRaySystem::speed)
        .Field("inAreaObject", &CarRaySystem::inAreaObject)
        .Field("runInvoke", &CarRaySystem::runInvoke)
        .Operation("KillRequest", &CarRaySystem::KillRequest);
    // All three operations work on the one queue registered here as a field, whose order decides
    // which guarded point is served next.
    registry.Component<StationTrafficOrder>("StationTrafficOrder")
        .Field("trafficSafeControls", &StationTrafficOrder::trafficSafeControls)
        .Operation("Requested", &StationTrafficOrder::Requested)
        .Operation("RequestedAccepted", &StationTrafficOrder::RequestedAccepted)
        .Operation("Order", &StationTrafficOrder::Order);
    // ExitRequest is what a path trigger before the merge calls. ToggleFollow and the sequence
    // have no entry, so a ramp cannot be started by name directly.
    registry.Component<TrafficSafeControl>("TrafficSafeControl")
        .Field("inAreaObject", &TrafficSafeControl::inAreaObject)
        .Field("waiter", &TrafficSafeControl::waiter)
        .Field("stationTrafficOrder", &TrafficSafeControl::stationTrafficOrder)
        .Operation("ExitRequest", &TrafficSafeControl::ExitRequest)
        .Operation("Check", &TrafficSafeControl::Check)
        .Operation("KillRequest", &TrafficSafeControl::KillRequest);
    // CheckWaiter and ExitRequest have empty bodies but stay registered so that triggers naming
    // them find a receiver. ExitRequest shares its name with the operation of TrafficSafeControl,
    // yet here it holds no car back.
    registry.Component<TrafficControlPoint>("TrafficControlPoint")
        .Field("inAreaFollowers", &TrafficControlPoint::inAreaFollowers)
        .Field("waiter", &TrafficControlPoint::waiter)
        .Operation("EnterArea", &TrafficControlPoint::EnterArea)
        .Operation("ExitArea", &TrafficControlPoint::ExitArea)
        .Operation("AddWaiter", &TrafficControlPoint::AddWaiter)
        .Operation("RemoveWaiter", &TrafficControlPoint::RemoveWaiter)
        .Operation("CheckWaiter", &TrafficControlPoint::CheckWaiter)
        .Operation("ExitRequest", &TrafficControlPoint::ExitRequest);
    // Values set beforehand are not all kept: Start overwrites spawnTimer and passengerSpawner,
    // and an isLocked of false makes it raise OnUnlocked. A change to waitingTime counts from the
    // next arrival, as the delay is read when a car stops. AssignGetInPassenger and
    // SpawnPassengers have no entry, and neither does the private waitedOut_ flag, so a stop is
    // not fully described by the registered fields.
    registry.Component<CarStation>("CarStation")
        .Field("maxSpawnedCarCount", &CarStation::maxSpawnedCarCount)
        .Field("carSpawnInterval", &CarStation::carSpawnInterval)
        .Field("passengerSpawnPoints", &CarStation::passengerSpawnPoints)
        .Field("carSpawnPoint", &CarStation::carSpawnPoint)
        .Field("spline", &CarStation::spline)
        .Field("spawnTimer", &CarStation::spawnTimer)
        .Field("passengerSpawner", &CarStation::passengerSpawner)
        .Field("vehicleSOs", &CarStation::vehicleSOs)
        .Field("initialVehicleSOs", &CarStation::initialVehicleSOs)
        .Field("spawnedCars", &CarStation::spawnedCars)
        .Field("readyForGettingPassenger", &CarStation::readyForGettingPassenger)
        .Field("getInPassenger", &CarStation::getInPassenger)
        .Field("currentCar", &CarStation::currentCar)
        .Field("waitingTime", &CarStation::waitingTime)
        .Field("isLocked", &CarStation::isLocked)
        .Field("OnUnlocked", &CarStation::OnUnlocked)
        .Operation("UnlockStation", &CarStation::UnlockStation)
        .Operation("Spawn", &CarStation::Spawn)
        .Operation("GetRandomSpawnPoint", &CarStation::GetRandomSpawnPoint)
        .Operation("GetInPassengerArrived", &CarStation::GetInPassengerArrived)
        .Operation("OnCarArrived", &CarStation::OnCarArrived)
        .Operation("OnCarEnded", &CarStation::OnCarEnded)
        .Operation("ToggleFollow", &CarStation::ToggleFollow)
        .Operation("UnlockVehicle", &CarStation::UnlockVehicle)
        .Operation("IncreaseVehicleLevel", &CarStation::IncreaseVehicleLevel);
    // Car itself sets Incoming, Renting, Waiting and Outgoing; Ready can come in through
    // UpdateCarState or the field.
    registry.Enum<CarState>("CarState", {{"Incoming", CarState::Incoming},
                                         {"Renting", CarState::Renting},
                                         {"Waiting", CarState::Waiting},
                                         {"Ready", CarState::Ready},
                                         {"Outgoing", CarState::Outgoing}});
    // UpdateCarState writes the state with no check on the order. Setting Waiting by name, for
    // example, lets the next tap pay the station and send the car off, even if its service steps
    // are not done. The overrides of Vehicle methods are not listed again.
    registry.Component<Car>("Car")
        .Base<Vehicle>()
        .Field("currentCarState", &Car::currentCarState)
        .Field("carDoorSide", &Car::carDoorSide)
        .Field("rayPoint", &Car::rayPoint)
        .Operation("UpdateCarState", &Car::UpdateCarState)
        .Operation("TriggerArrivedAtLot", &Car::TriggerArrivedAtLot);
}
