/*
 * Publishes the service components to the engine's type registry: each chain names one component,
 * then ties text keys to its data members and to methods that can be called by name. Nothing runs
 * here beyond the registration; the components meet later, as when the graph of a Vale calls
 * SpawnCar and SendCar and these reach RentCarController. The keys are plain strings, so the
 * compiler checks the member pointers but not the text. GroundCrew is the shared base that
 * Marshaller, Repairman and Vale name instead of listing its entries again.
 */
#include "airside/service/ServiceTypes.h"

#include "airside/aircraft/Aircraft.h"
#include "airside/effects/Rotator.h"
#include "airside/service/AirportCar.h"
#include "airside/service/ApronActivator.h"
#include "airside/service/Bus.h"
#include "airside/service/BusStation.h"
#include "airside/service/GroundCrew.h"
#include "airside/service/Luggage.h"
#include "airside/service/LuggageCar.h"
#include "airside/service/LuggageControl.h"
#include "airside/service/Marshaller.h"
#include "airside/service/Pilot.h"
#include "airside/service/RentCarBarrier.h"
#include "airside/service/RentCarController.h"
#include "airside/service/RentCarCustomer.h"
#include "airside/service/Repairman.h"
#include "airside/service/Subway.h"
#include "airside/service/Vale.h"
#include "airside/spawn/Spawner.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "airside/traffic/Car.h"
#include "airside/vehicles/VehicleSO.h"
#include "economy/stations/Workstation.h"
#include "engine/anim/Animator.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/Registration.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "framework/layout/LayoutGroup3D.h"
#include "terminal/people/PassengerSpawner.h"

// The member pointers must be accessible from this free function, so private handlers such as
// Vale::OnArrivedAtSpot stay out. Renaming a member breaks the build here, while a changed key
// still compiles and leaves users of the old text without a match.
void RegisterServiceTypes(engine::TypeRegistry& registry) {
    registry.Component<Bus>("Bus")
        .Field("localOffset", &Bus::localOffset)
        .Field("splineFollower", &Bus::splineFollower)
        .Field("isShaking", &Bus::isShaking)
        .Field("tires", &Bus::tires)
        .Field("initialLocalEuler", &Bus::initialLocalEuler)
        .Operation("StartShaking", &Bus::StartShaking)
        .Operation("StopShaking", &Bus::StopShaking)
        .Operation("SetInitialRotate", &Bus::SetInitialRotate);
    registry.Component<BusStation>("BusStation")
        .Field("busPassengerCount", &BusStation::busPassengerCount)
        .Field("busSpawnInterval", &BusStation::busSpawnInterval)
        .Field("passengerSpawnPoints", &BusStation::passengerSpawnPoints)
        .Field("busSpawnPoint", &BusStation::busSpawnPoint)
        .Field("busTemplate", &BusStation::busTemplate)
        .Field("spline", &BusStation::spline)
        .Field("spawnTimer", &BusStation::spawnTimer)
        .Field("passengerSpawner", &BusStation::passengerSpawner)
        .Operation("OnBusArrived", &BusStation::OnBusArrived)
        .Operation("OnBusEnded", &BusStation::OnBusEnded);
    registry.Component<LuggageControl>("LuggageControl")
        .Field("luggageCar", &LuggageControl::luggageCar)
        .Field("targets", &LuggageControl::targets)
        .Field("isLock", &LuggageControl::isLock)
        .Operation("OnArrivedAtLuggagePoint", &LuggageControl::OnArrivedAtLuggagePoint)
        .Operation("OnArrivedEnd", &LuggageControl::OnArrivedEnd);
    registry.Component<LuggageCar>("LuggageCar")
        .Field("luggageTemplate", &LuggageCar::luggageTemplate)
        .Field("isAvailable", &LuggageCar::isAvailable)
        .Field("splineFollower", &LuggageCar::splineFollower)
        .Field("layoutGroup3D", &LuggageCar::layoutGroup3D)
        .Field("defaultSpeed", &LuggageCar::defaultSpeed)
        .Field("luggages", &LuggageCar::luggages)
        .Operation("CreateLuggages", &LuggageCar::CreateLuggages)
        .Operation("TransferLuggages", &LuggageCar::TransferLuggages)
        .Operation("MultipleSpeed", &LuggageCar::MultipleSpeed);
    registry.Component<Luggage>("Luggage").Field("luggages", &Luggage::luggages);
    // These entries serve the three derived types too, through their Base link, so a key changed
    // here changes for Marshaller, Repairman and Vale at once.
    registry.Component<GroundCrew>("GroundCrew")
        .Field("fSMOwner", &GroundCrew::fSMOwner)
        .Field("animator", &GroundCrew::animator)
        .Field("waitPoint", &GroundCrew::waitPoint)
        .Operation("ToggleAnim", &GroundCrew::ToggleAnim)
        .Operation("Turn", &GroundCrew::Turn)
        .Operation("ToggleScale", &GroundCrew::ToggleScale)
        .Operation("SendEvent", &GroundCrew::SendEvent);
    // Base ties this type to the GroundCrew entries, so animator, waitPoint and SendEvent need no
    // second listing. GetWorkPoint is listed both here and in Repairman because GroundCrew has no
    // entry for it.
    registry.Component<Marshaller>("Marshaller")
        .Base<GroundCrew>()
        .Field("spawner", &Marshaller::spawner)
        .Field("aircraft", &Marshaller::aircraft)
        .Operation("SpawnAircraft", &Marshaller::SpawnAircraft)
        .Operation("GetWorkPoint", &Marshaller::GetWorkPoint);
    registry.Component<Repairman>("Repairman")
        .Base<GroundCrew>()
        .Field("spawner", &Repairman::spawner)
        .Field("reservationSpotVehicles", &Repairman::reservationSpotVehicles)
        .Field("workVfx", &Repairman::workVfx)
        .Field("aircraft", &Repairman::aircraft)
        .Operation("GetReservationSpotHandler", &Repairman::GetReservationSpotHandler)
        .Operation("PrepareRepair", &Repairman::PrepareRepair)
        .Operation("StartProcess", &Repairman::StartProcess)
        .Operation("GetProcessTime", &Repairman::GetProcessTime)
        .Operation("GetWorkPoint", &Repairman::GetWorkPoint)
        .Operation("ToggleVfx", &Repairman::ToggleVfx);
    // The key follows the member's own spelling, fsmOwner, while GroundCrew and RentCarCustomer
    // use fSMOwner; copy it exactly.
    registry.Component<Pilot>("Pilot")
        .Field("fsmOwner", &Pilot::fsmOwner)
        .Field("animator", &Pilot::animator)
        .Operation("OnTutorialFinish", &Pilot::OnTutorialFinish)
        .Operation("DestroyReady", &Pilot::DestroyReady);
    registry.Component<AirportCar>("AirportCar")
        .Field("vehicleSO", &AirportCar::vehicleSO)
        .Field("rayPoint", &AirportCar::rayPoint)
        .Field("splineFollower", &AirportCar::splineFollower)
        .Operation("Horn", &AirportCar::Horn);
    // Subway::Start draws a new spawnTimer, so a value stored in that field before then is lost.
    // The pace is set by spawnInterval, with x as the lower and y as the upper bound.
    registry.Component<Subway>("Subway")
        .Field("spawnPoints", &Subway::spawnPoints)
        .Field("spawnInterval", &Subway::spawnInterval)
        .Field("spawnTimer", &Subway::spawnTimer);
    registry.Component<ApronActivator>("ApronActivator").Field("workstation", &ApronActivator::workstation);
    // Start looks up navMeshAgent and rentCarController itself and SpawnCar fills car, so values
    // given to the first two beforehand are replaced. The code only reads waitingPoint and
    // workPoint, to pass them to the graph, so they have to be set from outside.
    registry.Component<Vale>("Vale")
        .Base<GroundCrew>()
        .Field("waitingPoint", &Vale::waitingPoint)
        .Field("workPoint", &Vale::workPoint)
        .Field("navMeshAgent", &Vale::navMeshAgent)
        .Field("rentCarController", &Vale::rentCarController)
        .Field("car", &Vale::car)
        .Operation("SpawnCar", &Vale::SpawnCar)
        .Operation("SendCar", &Vale::SendCar)
        .Operation("SetParent", &Vale::SetParent);
    // Vale::Start copies waitingTime to its graph's blackboard once, so a later change to this
    // field does not reach a valet already started. SpawnCar and SpawnCustomer, which Vale calls
    // directly in C++, have no entry here.
    registry.Component<RentCarController>("RentCarController")
        .Field("spawner", &RentCarController::spawner)
        .Field("waitingTime", &RentCarController::waitingTime)
        .Field("customerTemplate", &RentCarController::customerTemplate)
        .Field("customerSpawnPoint", &RentCarController::customerSpawnPoint)
        .Field("barrier", &RentCarController::barrier)
        .Operation("OpenBarrier", &RentCarController::OpenBarrier);
    // ToggleScale, Turn and SendEvent are listed in full because this registration names no base,
    // although GroundCrew has entries with the same keys.
    registry.Component<RentCarCustomer>("RentCarCustomer")
        .Field("fSMOwner", &RentCarCustomer::fSMOwner)
        .Field("animator", &RentCarCustomer::animator)
        .Field("car", &RentCarCustomer::car)
        .Operation("ArrivedCar", &RentCarCustomer::ArrivedCar)
        .Operation("SetParent", &RentCarCustomer::SetParent)
        .Operation("ToggleScale", &RentCarCustomer::ToggleScale)
        .Operation("Turn", &RentCarCustomer::Turn)
        .Operation("SendEvent", &RentCarCustomer::SendEvent);
    // The type is known by name only, with no field or operation listed; opening is offered as
    // OpenBarrier on RentCarController.
    registry.Component<RentCarBarrier>("RentCarBarrier");
}
