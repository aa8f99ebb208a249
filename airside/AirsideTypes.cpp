#include "airside/AirsideTypes.h"

#include "airside/aircraft/Aircraft.h"
#include "airside/aircraft/AircraftPopup.h"
#include "airside/aircraft/Airport.h"
#include "airside/aircraft/CanvasCollection.h"
#include "airside/aircraft/CardPlane.h"
#include "airside/aircraft/CardPlaneSO.h"
#include "airside/aircraft/PlaneManager.h"
#include "airside/aircraft/RunwayManager.h"
#include "airside/service/Bus.h"
#include "airside/service/GroundCrew.h"
#include "airside/service/LuggageControl.h"
#include "airside/service/Marshaller.h"
#include "airside/service/Repairman.h"
#include "airside/spawn/CallPlaneButton.h"
#include "airside/spawn/Spawner.h"
#include "airside/traffic/Car.h"
#include "engine/ui/RectTransform.h"

#include "airside/effects/AircraftAnimations.h"
#include "airside/effects/AntennaDish.h"
#include "airside/effects/Axes.h"
#include "airside/effects/BounceEffect.h"
#include "airside/effects/BounceManager.h"
#include "airside/effects/BounceMove.h"
#include "airside/effects/CarAnimations.h"
#include "airside/effects/CarBodyTilt.h"
#include "airside/effects/HeadingSmoother.h"
#include "airside/effects/LandingGear.h"
#include "airside/effects/Propeller.h"
#include "airside/effects/RandomSkin.h"
#include "airside/effects/Rotator.h"
#include "airside/effects/ScaleBounce.h"
#include "airside/effects/ShakeLoop.h"
#include "airside/effects/Sway.h"
#include "airside/effects/UpDownAnimation.h"
#include "airside/effects/VehicleAnimations.h"
#include "airside/effects/VehicleIdentification.h"
#include "airside/spots/ReservationSpotHandler.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "airside/traffic/CarRaySystem.h"
#include "airside/traffic/Junction.h"
#include "airside/traffic/JunctionHandler.h"
#include "airside/traffic/JunctionTarget.h"
#include "airside/traffic/StationTrafficOrder.h"
#include "airside/traffic/TrafficControlPoint.h"
#include "airside/traffic/TrafficHandler.h"
#include "airside/traffic/TrafficSafeControl.h"
#include "airside/vehicles/AtcConrol.h"
#include "airside/vehicles/ProcessGroup.h"
#include "airside/vehicles/ProcessSO.h"
#include "airside/vehicles/ProgressBar.h"
#include "airside/vehicles/ProgressBarVehicle.h"
#include "airside/vehicles/Vehicle.h"
#include "airside/vehicles/VehicleSO.h"
#include "economy/stations/Workstation.h"
#include "engine/anim/Animator.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/reflect/Registration.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "terminal/people/CheckinArea.h"
#include "terminal/people/GetInBusCustomerController.h"
#include "terminal/people/PassengerCount.h"
#include "terminal/people/SecurityArea.h"
#include "terminal/people/WaitingArea.h"

namespace {

void RegisterSpots(engine::TypeRegistry& registry) {
    registry.Enum<ReservationSpotState>("ReservationSpotState",
                                        {{"Locked", ReservationSpotState::Locked},
                                         {"Available", ReservationSpotState::Available},
                                         {"Busy", ReservationSpotState::Busy}});
    registry.Component<ReservationSpot>("ReservationSpot")
        .Field("currentState", &ReservationSpot::currentState)
        .Field("OnUnlocked", &ReservationSpot::OnUnlocked)
        .Operation("Unlock", &ReservationSpot::Unlock)
        .Operation("MakeAvailable", &ReservationSpot::MakeAvailable)
        .Operation("MakeBusy", &ReservationSpot::MakeBusy);
    registry.Component<ReservationSpotVehicle>("ReservationSpotVehicle")
        .Base<ReservationSpot>()
        .Field("incomingSpline", &ReservationSpotVehicle::incomingSpline)
        .Field("outgoingSpline", &ReservationSpotVehicle::outgoingSpline)
        .Field("workPoint", &ReservationSpotVehicle::workPoint)
        .Field("readyToRepair", &ReservationSpotVehicle::readyToRepair)
        .Field("luggageSpline", &ReservationSpotVehicle::luggageSpline)
        .Field("incomingTargetPath", &ReservationSpotVehicle::incomingTargetPath)
        .Field("outgoingTargetPath", &ReservationSpotVehicle::outgoingTargetPath)
        .Field("aircraft", &ReservationSpotVehicle::aircraft)
        .Field("luggageControl", &ReservationSpotVehicle::luggageControl)
        .Operation("SetReadyToRepair", &ReservationSpotVehicle::SetReadyToRepair)
        .Operation("IsReadyToRepair", &ReservationSpotVehicle::IsReadyToRepair);
    registry.Component<ReservationSpotHandler>("ReservationSpotHandler")
        .Field("triggerable", &ReservationSpotHandler::triggerable)
        .Field("isAuto", &ReservationSpotHandler::isAuto)
        .Operation("UnlockNextSpot", &ReservationSpotHandler::UnlockNextSpot)
        .Operation("UnlockSpotMax", &ReservationSpotHandler::UnlockSpotMax)
        .Operation("SetAutomatic", &ReservationSpotHandler::SetAutomatic);
}

void RegisterProgressBars(engine::TypeRegistry& registry) {
    registry.Component<ProgressBar>("ProgressBar")
        .Field("iconImage", &ProgressBar::iconImage)
        .Field("slider", &ProgressBar::slider)
        .Operation("Activate", &ProgressBar::Activate)
        .Operation("Deactivate", &ProgressBar::Deactivate)
        .Operation("RenderSlider", &ProgressBar::RenderSlider)
        .Operation("SetSprite", &ProgressBar::SetSprite);
}

void RegisterVehicles(engine::TypeRegistry& registry) {
    registry.Asset<VehicleSO>("VehicleSO")
        .Field("key", &VehicleSO::key)
        .Field("vehicleName", &VehicleSO::vehicleName)
        .Field("locked", &VehicleSO::locked)
        .Field("carPassengerCount", &VehicleSO::carPassengerCount)
        .Field("aircraftPassengerCount", &VehicleSO::aircraftPassengerCount)
        .Field("icon", &VehicleSO::icon)
        .Field("templateObject", &VehicleSO::templateObject)
        .Field("reward", &VehicleSO::reward);
    registry.Asset<ProcessSO>("ProcessSO")
        .Field("processId", &ProcessSO::processId)
        .Field("duration", &ProcessSO::duration)
        .Field("icon", &ProcessSO::icon);
    registry.Asset<ProcessGroup>("ProcessGroup").Field("processEvents", &ProcessGroup::processEvents);
    registry.Component<Vehicle>("Vehicle")
        .Field("splineFollower", &Vehicle::splineFollower)
        .Field("junctionHandler", &Vehicle::junctionHandler)
        .Field("targetSpot", &Vehicle::targetSpot)
        .Field("targetWorkstation", &Vehicle::targetWorkstation)
        .Field("gfx", &Vehicle::gfx)
        .Field("vehicleSOs", &Vehicle::vehicleSOs)
        .Field("vehicleSO", &Vehicle::vehicleSO)
        .Field("initialSpeed", &Vehicle::initialSpeed)
        .Field("reservationID", &Vehicle::reservationID)
        .Field("isCar", &Vehicle::isCar)
        .Field("directionMultiplier", &Vehicle::directionMultiplier)
        .Operation("SetSplinePercent", &Vehicle::SetSplinePercent)
        .Operation("ToggleDirection", &Vehicle::ToggleDirection)
        .Operation("ToggleMovement", &Vehicle::ToggleMovement)
        .Operation("SetSpeed", static_cast<void (Vehicle::*)(float)>(&Vehicle::SetSpeed))
        .Operation("OnClick", &Vehicle::OnClick)
        .Operation("StartProcessSequence", &Vehicle::StartProcessSequence)
        .Operation("MakeVehicleReady", &Vehicle::MakeVehicleReady)
        .Operation("StartLeavingPeriod", &Vehicle::StartLeavingPeriod)
        .Operation("TriggerArrivedAtSpot", &Vehicle::TriggerArrivedAtSpot)
        .Operation("ApproachFinalDestination", &Vehicle::ApproachFinalDestination);
    registry.Component<ProgressBarVehicle>("ProgressBarVehicle")
        .Base<ProgressBar>()
        .Field("vehicle", &ProgressBarVehicle::vehicle)
        .Field("progressUI", &ProgressBarVehicle::progressUI)
        .Field("readyUI", &ProgressBarVehicle::readyUI)
        .Field("vaultFullUI", &ProgressBarVehicle::vaultFullUI)
        .Field("progressIcons", &ProgressBarVehicle::progressIcons)
        .Field("readyIcons", &ProgressBarVehicle::readyIcons)
        .Operation("SubscribeToVehicleProcessEvents", &ProgressBarVehicle::SubscribeToVehicleProcessEvents)
        .Operation("UnsubscribeToVehicleProcessEvents",
                   &ProgressBarVehicle::UnsubscribeToVehicleProcessEvents)
        .Operation("OnProcessFinished", &ProgressBarVehicle::OnProcessFinished)
        .Operation("OnVaultFulled", &ProgressBarVehicle::OnVaultFulled)
        .Operation("OnVaultCollected", &ProgressBarVehicle::OnVaultCollected)
        .Operation("DeactivateUI", &ProgressBarVehicle::DeactivateUI);
    registry.Component<AtcConrol>("AtcConrol")
        .Field("isLock", &AtcConrol::isLock)
        .Operation("AtcControl", &AtcConrol::AtcControl)
        .Operation("IsLock", &AtcConrol::IsLock);
}

void RegisterTraffic(engine::TypeRegistry& registry) {
    registry.Struct<JunctionTarget>("JunctionTarget")
        .Field("splinePath", &JunctionTarget::splinePath)
        .Field("ToggleDirection", &JunctionTarget::ToggleDirection);
    registry.Struct<JunctionPath>("JunctionPath")
        .Field("destinationPathId", &JunctionPath::destinationPathId);
    registry.Struct<Junction>("Junction").Field("id", &Junction::id).Field("paths", &Junction::paths);
    registry.Component<TrafficHandler>("TrafficHandler");
    registry.Component<JunctionHandler>("JunctionHandler")
        .Field("vehicle", &JunctionHandler::vehicle)
        .Field("junctionTargets", &JunctionHandler::junctionTargets)
        .Field("follower", &JunctionHandler::follower);
    registry.Component<CarRaySystem>("CarRaySystem")
        .Field("splineFollower", &CarRaySystem::splineFollower)
        .Field("speed", &CarRaySystem::speed)
        .Field("inAreaObject", &CarRaySystem::inAreaObject)
        .Field("runInvoke", &CarRaySystem::runInvoke)
        .Operation("KillRequest", &CarRaySystem::KillRequest);
    registry.Component<StationTrafficOrder>("StationTrafficOrder")
        .Field("trafficSafeControls", &StationTrafficOrder::trafficSafeControls)
        .Operation("Requested", &StationTrafficOrder::Requested)
        .Operation("RequestedAccepted", &StationTrafficOrder::RequestedAccepted)
        .Operation("Order", &StationTrafficOrder::Order);
    registry.Component<TrafficSafeControl>("TrafficSafeControl")
        .Field("inAreaObject", &TrafficSafeControl::inAreaObject)
        .Field("waiter", &TrafficSafeControl::waiter)
        .Field("stationTrafficOrder", &TrafficSafeControl::stationTrafficOrder)
        .Operation("ExitRequest", &TrafficSafeControl::ExitRequest)
        .Operation("Check", &TrafficSafeControl::Check)
        .Operation("KillRequest", &TrafficSafeControl::KillRequest);
    registry.Component<TrafficControlPoint>("TrafficControlPoint")
        .Field("inAreaFollowers", &TrafficControlPoint::inAreaFollowers)
        .Field("waiter", &TrafficControlPoint::waiter)
        .Operation("EnterArea", &TrafficControlPoint::EnterArea)
        .Operation("ExitArea", &TrafficControlPoint::ExitArea)
        .Operation("AddWaiter", &TrafficControlPoint::AddWaiter)
        .Operation("RemoveWaiter", &TrafficControlPoint::RemoveWaiter)
        .Operation("CheckWaiter", &TrafficControlPoint::CheckWaiter)
        .Operation("ExitRequest", &TrafficControlPoint::ExitRequest);
}

void RegisterEffects(engine::TypeRegistry& registry) {
    registry.Component<VehicleAnimations>("VehicleAnimations")
        .Field("vehicle", &VehicleAnimations::vehicle)
        .Field("isPunchAnimTweening", &VehicleAnimations::isPunchAnimTweening)
        .Field("initialScale", &VehicleAnimations::initialScale)
        .Operation("Pop", &VehicleAnimations::Pop)
        .Operation("ClickAnimation", &VehicleAnimations::ClickAnimation)
        .Operation("ApproachFinalDestinationAnimation", &VehicleAnimations::ApproachFinalDestinationAnimation)
        .Operation("DestroyVehicle", &VehicleAnimations::DestroyVehicle);
    registry.Component<AircraftAnimations>("AircraftAnimations")
        .Base<VehicleAnimations>()
        .Field("propeller", &AircraftAnimations::propeller)
        .Field("sway", &AircraftAnimations::sway)
        .Field("landingGears", &AircraftAnimations::landingGears)
        .Field("isInitialized", &AircraftAnimations::isInitialized)
        .Operation("Initialize", &AircraftAnimations::Initialize)
        .Operation("SetFlyAnimationActive", &AircraftAnimations::SetFlyAnimationActive)
        .Operation("SetFlyAnimationDeactive", &AircraftAnimations::SetFlyAnimationDeactive)
        .Operation("LandAnimation", &AircraftAnimations::LandAnimation)
        .Operation("OpenLandingGears", &AircraftAnimations::OpenLandingGears)
        .Operation("CloseLandingGears", &AircraftAnimations::CloseLandingGears);
    registry.Component<CarAnimations>("CarAnimations").Base<VehicleAnimations>();
    registry.Component<Propeller>("Propeller")
        .Field("isRotating", &Propeller::isRotating)
        .Operation("Rotate", &Propeller::Rotate)
        .Operation("StartRotate", &Propeller::StartRotate)
        .Operation("StopRotate", &Propeller::StopRotate)
        .Operation("SlowRotate", &Propeller::SlowRotate)
        .Operation("KillAllTweens", &Propeller::KillAllTweens);
    registry.Component<LandingGear>("LandingGear")
        .Field("targetRotation", &LandingGear::targetRotation)
        .Field("duration", &LandingGear::duration)
        .Operation("CloseLandingGear", &LandingGear::CloseLandingGear)
        .Operation("OpenLandingGear", &LandingGear::OpenLandingGear);
    registry.Component<Rotator>("Rotator")
        .Field("speed", &Rotator::speed)
        .Field("clockwise", &Rotator::clockwise)
        .Field("dir", &Rotator::dir);
    registry.Component<Sway>("Sway")
        .Field("swayAngle", &Sway::swayAngle)
        .Field("swayDuration", &Sway::swayDuration)
        .Operation("StartSway", &Sway::StartSway)
        .Operation("StopSway", &Sway::StopSway);
    registry.Component<HeadingSmoother>("HeadingSmoother")
        .Field("degreesPerSecond", &HeadingSmoother::degreesPerSecond);
    registry.Component<CarBodyTilt>("CarBodyTilt")
        .Field("carTransform", &CarBodyTilt::carTransform)
        .Field("tiltAmount_Front", &CarBodyTilt::tiltAmount_Front)
        .Field("tiltAmount_Side", &CarBodyTilt::tiltAmount_Side)
        .Field("damping", &CarBodyTilt::damping);
    registry.Component<RandomSkin>("RandomSkin").Field("skins", &RandomSkin::skins);
    registry.Component<VehicleIdentification>("VehicleIdentification");
    registry.Component<BounceEffect>("BounceEffect")
        .Field("bounceMultiplier", &BounceEffect::bounceMultiplier)
        .Field("bounceDurationUp", &BounceEffect::bounceDurationUp)
        .Field("bounceDurationDown", &BounceEffect::bounceDurationDown)
        .Operation("Initialize", &BounceEffect::Initialize)
        .Operation("PlayBounceEffect", &BounceEffect::PlayBounceEffect);
    registry.Component<BounceMove>("BounceMove").Base<BounceEffect>();
    registry.Component<BounceManager>("BounceManager")
        .Field("bounceEffects", &BounceManager::bounceEffects)
        .Operation("AddBounceObject", &BounceManager::AddBounceObject)
        .Operation("BounceAll", &BounceManager::BounceAll);
    registry.Enum<Axes>("Axes", {{"x", Axes::x}, {"y", Axes::y}, {"z", Axes::z}});
    registry.Component<UpDownAnimation>("UpDownAnimation")
        .Field("timeAnimation", &UpDownAnimation::timeAnimation)
        .Field("curve", &UpDownAnimation::curve)
        .Field("valuePositionY", &UpDownAnimation::valuePositionY)
        .Field("axes", &UpDownAnimation::axes)
        .Operation("AnimationAgain", &UpDownAnimation::AnimationAgain);
    registry.Component<ShakeLoop>("ShakeLoop")
        .Field("distance", &ShakeLoop::distance)
        .Field("duration", &ShakeLoop::duration);
    registry.Component<ScaleBounce>("ScaleBounce")
        .Field("duration", &ScaleBounce::duration)
        .Field("strength", &ScaleBounce::strength);
    registry.Component<AntennaDish>("AntennaDish").Field("angleRange", &AntennaDish::angleRange);
}

void RegisterAircraft(engine::TypeRegistry& registry) {
    registry.Enum<AircraftState>("AircraftState", {{"Incoming", AircraftState::Incoming},
                                                   {"Boarding", AircraftState::Boarding},
                                                   {"Maintenance", AircraftState::Maintenance},
                                                   {"Waiting", AircraftState::Waiting},
                                                   {"Ready", AircraftState::Ready},
                                                   {"Outgoing", AircraftState::Outgoing}});
    registry.Component<Aircraft>("Aircraft")
        .Base<Vehicle>()
        .Field("currentAircraftState", &Aircraft::currentAircraftState)
        .Field("passengerCountUI", &Aircraft::passengerCountUI)
        .Field("passengerCount", &Aircraft::passengerCount)
        .Field("currentPassengerCount", &Aircraft::currentPassengerCount)
        .Field("boardingPoint", &Aircraft::boardingPoint)
        .Field("carRaySystem", &Aircraft::carRaySystem)
        .Field("bus", &Aircraft::bus)
        .Field("speed", &Aircraft::speed)
        .Field("passengersDone", &Aircraft::passengersDone)
        .Field("luggageDone", &Aircraft::luggageDone)
        .Operation("PassengerCount", &Aircraft::PassengerCount)
        .Operation("UpdatePlaneState", &Aircraft::UpdatePlaneState)
        .Operation("Touchdown", &Aircraft::Touchdown)
        .Operation("OpenLandingGear", &Aircraft::OpenLandingGear)
        .Operation("CloseLandingGear", &Aircraft::CloseLandingGear)
        .Operation("TriggerArrivedAtApron", &Aircraft::TriggerArrivedAtApron)
        .Operation("TriggerArrivedAtBay", &Aircraft::TriggerArrivedAtBay)
        .Operation("PassengersDone", &Aircraft::PassengersDone)
        .Operation("LuggageDone", &Aircraft::LuggageDone)
        .Operation("SetCarRaySystem", &Aircraft::SetCarRaySystem);
    registry.Component<PlaneManager>("PlaneManager")
        .Field("dontDestroyOnLoad", &PlaneManager::dontDestroyOnLoad)
        .Operation("OnLanded", &PlaneManager::OnLanded)
        .Operation("OnWait", &PlaneManager::OnWait)
        .Operation("OnLandingGearClose", &PlaneManager::OnLandingGearClose)
        .Operation("OnLandingGearOpen", &PlaneManager::OnLandingGearOpen)
        .Operation("OnOpenCarRaySystem", &PlaneManager::OnOpenCarRaySystem)
        .Operation("OnCloseCarRaySystem", &PlaneManager::OnCloseCarRaySystem)
        .Operation("OnArrivedAtApron", &PlaneManager::OnArrivedAtApron)
        .Operation("OnArrivedAtBay", &PlaneManager::OnArrivedAtBay)
        .Operation("OnArrivedAtLot", &PlaneManager::OnArrivedAtLot)
        .Operation("OnApproachFinalDestinationAircraft", &PlaneManager::OnApproachFinalDestinationAircraft)
        .Operation("OnApproachFinalDestinationCar", &PlaneManager::OnApproachFinalDestinationCar)
        .Operation("OnAccelerateHalf", &PlaneManager::OnAccelerateHalf)
        .Operation("OnAccelerateMax", &PlaneManager::OnAccelerateMax);
    registry.Component<RunwayManager>("RunwayManager")
        .Field("dontDestroyOnLoad", &RunwayManager::dontDestroyOnLoad)
        .Field("aircrafts", &RunwayManager::aircrafts)
        .Operation("IsRunwayBusy", &RunwayManager::IsRunwayBusy);
    registry.Component<Airport>("Airport")
        .Field("dontDestroyOnLoad", &Airport::dontDestroyOnLoad)
        .Field("securityArea", &Airport::securityArea)
        .Field("checkinArea", &Airport::checkinArea)
        .Field("waitingArea", &Airport::waitingArea);
    registry.Asset<CardPlaneSO>("CardPlaneSO")
        .Field("key", &CardPlaneSO::key)
        .Field("cardName", &CardPlaneSO::cardName)
        .Field("vehicleSO", &CardPlaneSO::vehicleSO)
        .Field("neededCount", &CardPlaneSO::neededCount);
    registry.Component<CardPlane>("CardPlane")
        .Field("cardPlaneSO", &CardPlane::cardPlaneSO)
        .Field("lockedObject", &CardPlane::lockedObject)
        .Field("unlockedObject", &CardPlane::unlockedObject)
        .Field("slider", &CardPlane::slider)
        .Field("icon", &CardPlane::icon)
        .Field("nameText", &CardPlane::nameText)
        .Field("countText", &CardPlane::countText)
        .Operation("Render", &CardPlane::Render)
        .Operation("ToggleActivate", &CardPlane::ToggleActivate);
    registry.Component<AircraftPopup>("AircraftPopup")
        .Field("aircraftImage", &AircraftPopup::aircraftImage)
        .Field("aircraftName", &AircraftPopup::aircraftName)
        .Field("canvasGroup", &AircraftPopup::canvasGroup)
        .Field("rewardText", &AircraftPopup::rewardText)
        .Field("vehicleSO", &AircraftPopup::vehicleSO)
        .Operation("Claim", &AircraftPopup::Claim);
    registry.Component<CanvasCollection>("CanvasCollection")
        .Field("cardPlanes", &CanvasCollection::cardPlanes)
        .Field("countText", &CanvasCollection::countText)
        .Field("aircraftPopup", &CanvasCollection::aircraftPopup)
        .Operation("OnVehicleCountChanged", &CanvasCollection::OnVehicleCountChanged);
}

void RegisterSpawn(engine::TypeRegistry& registry) {
    registry.Struct<SpawnMapper>("SpawnMapper")
        .Field("reservationId", &SpawnMapper::reservationId)
        .Field("category", &SpawnMapper::category)
        .Field("processGroup", &SpawnMapper::processGroup)
        .Field("workStation", &SpawnMapper::workStation)
        .Field("templateObject", &SpawnMapper::templateObject)
        .Field("splineSpawn", &SpawnMapper::splineSpawn);
    registry.Component<Spawner>("Spawner")
        .Field("dontDestroyOnLoad", &Spawner::dontDestroyOnLoad)
        .Field("spawnMappers", &Spawner::spawnMappers)
        .Field("vehicleSOs", &Spawner::vehicleSOs)
        .Field("newlySpawned", &Spawner::newlySpawned)
        .Operation("SpawnVehicle", &Spawner::SpawnVehicle)
        .Operation("SpawnAircraftRandom", &Spawner::SpawnAircraftRandom)
        .Operation("RequestAircraft", &Spawner::RequestAircraft)
        .Operation("SpawnAircraftApron", &Spawner::SpawnAircraftApron)
        .Operation("SpawnAircraftBay", &Spawner::SpawnAircraftBay)
        .Operation("SpawnRentCar", &Spawner::SpawnRentCar);
    registry.Component<CallPlaneButton>("CallPlaneButton")
        .Field("spawner", &CallPlaneButton::spawner)
        .Field("cooldownShade", &CallPlaneButton::cooldownShade)
        .Field("notice", &CallPlaneButton::notice)
        .Field("noticeText", &CallPlaneButton::noticeText)
        .Field("noticeSeconds", &CallPlaneButton::noticeSeconds)
        .Field("noFreeStandText", &CallPlaneButton::noFreeStandText)
        .Field("cooldownText", &CallPlaneButton::cooldownText);
}

// The members the aircraft and the spawner rely on; the rest of these classes comes with their own
// services.
void RegisterAircraftPartners(engine::TypeRegistry& registry) {
    registry.Enum<CarState>("CarState", {{"Incoming", CarState::Incoming},
                                         {"Renting", CarState::Renting},
                                         {"Waiting", CarState::Waiting},
                                         {"Ready", CarState::Ready},
                                         {"Outgoing", CarState::Outgoing}});
    registry.Component<Car>("Car")
        .Base<Vehicle>()
        .Field("currentCarState", &Car::currentCarState)
        .Operation("TriggerArrivedAtLot", &Car::TriggerArrivedAtLot);
    registry.Component<Bus>("Bus")
        .Field("isShaking", &Bus::isShaking)
        .Field("initialLocalEuler", &Bus::initialLocalEuler)
        .Operation("StartShaking", &Bus::StartShaking)
        .Operation("StopShaking", &Bus::StopShaking);
    registry.Component<LuggageControl>("LuggageControl")
        .Field("targets", &LuggageControl::targets)
        .Field("isLock", &LuggageControl::isLock);
}

void RegisterGroundCrew(engine::TypeRegistry& registry) {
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
}

} // namespace

void RegisterAirsideTypes(engine::TypeRegistry& registry) {
    RegisterSpots(registry);
    RegisterProgressBars(registry);
    RegisterVehicles(registry);
    RegisterTraffic(registry);
    RegisterEffects(registry);
    RegisterAircraft(registry);
    RegisterSpawn(registry);
    RegisterAircraftPartners(registry);
    RegisterGroundCrew(registry);
}
