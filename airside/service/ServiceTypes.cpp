#include "airside/service/ServiceTypes.h"

#include "airside/aircraft/Aircraft.h"
#include "airside/service/AirportCar.h"
#include "airside/service/ApronActivator.h"
#include "airside/service/Bus.h"
#include "airside/service/GroundCrew.h"
#include "airside/service/LuggageControl.h"
#include "airside/service/Marshaller.h"
#include "airside/service/Repairman.h"
#include "airside/service/Subway.h"
#include "airside/spawn/Spawner.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "airside/vehicles/VehicleSO.h"
#include "economy/stations/Workstation.h"
#include "engine/anim/Animator.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/reflect/Registration.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"

void RegisterServiceTypes(engine::TypeRegistry& registry) {
    // The bus and the luggage service carry only the members the aircraft relies on so far.
    registry.Component<Bus>("Bus")
        .Field("isShaking", &Bus::isShaking)
        .Field("initialLocalEuler", &Bus::initialLocalEuler)
        .Operation("StartShaking", &Bus::StartShaking)
        .Operation("StopShaking", &Bus::StopShaking);
    registry.Component<LuggageControl>("LuggageControl")
        .Field("targets", &LuggageControl::targets)
        .Field("isLock", &LuggageControl::isLock);
    registry.Component<GroundCrew>("GroundCrew")
        .Field("fSMOwner", &GroundCrew::fSMOwner)
        .Field("animator", &GroundCrew::animator)
        .Field("waitPoint", &GroundCrew::waitPoint)
        .Operation("ToggleAnim", &GroundCrew::ToggleAnim)
        .Operation("Turn", &GroundCrew::Turn)
        .Operation("ToggleScale", &GroundCrew::ToggleScale)
        .Operation("SendEvent", &GroundCrew::SendEvent);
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
    registry.Component<AirportCar>("AirportCar")
        .Field("vehicleSO", &AirportCar::vehicleSO)
        .Field("rayPoint", &AirportCar::rayPoint)
        .Field("splineFollower", &AirportCar::splineFollower)
        .Operation("Horn", &AirportCar::Horn);
    registry.Component<Subway>("Subway")
        .Field("spawnPoints", &Subway::spawnPoints)
        .Field("spawnInterval", &Subway::spawnInterval)
        .Field("spawnTimer", &Subway::spawnTimer);
    registry.Component<ApronActivator>("ApronActivator").Field("workstation", &ApronActivator::workstation);
}
