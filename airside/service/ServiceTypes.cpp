#include "airside/service/ServiceTypes.h"

#include "airside/aircraft/Aircraft.h"
#include "airside/service/Bus.h"
#include "airside/service/GroundCrew.h"
#include "airside/service/LuggageControl.h"
#include "airside/service/Marshaller.h"
#include "airside/service/RentCarBarrier.h"
#include "airside/service/RentCarController.h"
#include "airside/service/RentCarCustomer.h"
#include "airside/service/Repairman.h"
#include "airside/service/Vale.h"
#include "airside/spawn/Spawner.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "airside/traffic/Car.h"
#include "engine/anim/Animator.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/Registration.h"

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
    registry.Component<RentCarController>("RentCarController")
        .Field("spawner", &RentCarController::spawner)
        .Field("waitingTime", &RentCarController::waitingTime)
        .Field("customerTemplate", &RentCarController::customerTemplate)
        .Field("customerSpawnPoint", &RentCarController::customerSpawnPoint)
        .Field("barrier", &RentCarController::barrier)
        .Operation("OpenBarrier", &RentCarController::OpenBarrier);
    registry.Component<RentCarCustomer>("RentCarCustomer")
        .Field("fSMOwner", &RentCarCustomer::fSMOwner)
        .Field("animator", &RentCarCustomer::animator)
        .Field("car", &RentCarCustomer::car)
        .Operation("ArrivedCar", &RentCarCustomer::ArrivedCar)
        .Operation("SetParent", &RentCarCustomer::SetParent)
        .Operation("ToggleScale", &RentCarCustomer::ToggleScale)
        .Operation("Turn", &RentCarCustomer::Turn)
        .Operation("SendEvent", &RentCarCustomer::SendEvent);
    registry.Component<RentCarBarrier>("RentCarBarrier");
}
