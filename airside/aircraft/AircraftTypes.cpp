/*
 * Describes the aircraft side of the game to the type registry, so that these classes can be found
 * by name and have their fields and operations reached through strings. Each chain ties a string
 * to a C++ member pointer; the string is a separate literal, so renaming a member leaves the
 * registered name as it was. The types form two groups. Path triggers reach PlaneManager, whose
 * operations act on an Aircraft, while RunwayManager lists the aircraft on the move.
 * CanvasCollection drives the CardPlane entries, each described by a CardPlaneSO asset, and
 * announces unlocks through AircraftPopup.
 */
#include "airside/aircraft/AircraftTypes.h"

#include "airside/aircraft/Aircraft.h"
#include "airside/aircraft/AircraftPopup.h"
#include "airside/aircraft/Airport.h"
#include "airside/aircraft/CanvasCollection.h"
#include "airside/aircraft/CardPlane.h"
#include "airside/aircraft/CardPlaneSO.h"
#include "airside/aircraft/PlaneManager.h"
#include "airside/aircraft/RunwayManager.h"
#include "airside/service/Bus.h"
#include "airside/traffic/CarRaySystem.h"
#include "airside/vehicles/VehicleSO.h"
#include "engine/reflect/Registration.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "terminal/people/CheckinArea.h"
#include "terminal/people/PassengerCount.h"
#include "terminal/people/SecurityArea.h"
#include "terminal/people/WaitingArea.h"

// Aircraft names Vehicle as its base, so the vehicle types have to be registered before this runs;
// RegisterAirsideTypes keeps that order.
void RegisterAircraftTypes(engine::TypeRegistry& registry) {
    // The names map to enumerators with explicit values from 0 to 5. Reordering this list changes
    // no value, but a new state needs an entry here as well as in the enum.
    registry.Enum<AircraftState>("AircraftState", {{"Incoming", AircraftState::Incoming},
                                                   {"Boarding", AircraftState::Boarding},
                                                   {"Maintenance", AircraftState::Maintenance},
                                                   {"Waiting", AircraftState::Waiting},
                                                   {"Ready", AircraftState::Ready},
                                                   {"Outgoing", AircraftState::Outgoing}});
    // Some names differ only in case: passengersDone and luggageDone are flags, while
    // PassengersDone and LuggageDone are operations. The PassengerCount operation returns the
    // passengerCount field, not currentPassengerCount. The engine callbacks and boardingTotal_ are
    // not registered, so they are reached from C++ only.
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
    // The operations share one signature, taking a reference to the scene object that crossed the
    // trigger, so any of them can be bound to any trigger. The strings must match the names stored
    // in the authored triggers. The dontDestroyOnLoad field is inherited from SingletonComponent,
    // and since no base is registered here it is listed on the class itself.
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
    // IsRunwayBusy returns false whatever aircrafts holds, so a long list does not delay a spawn.
    // Adding and removing entries is left to C++ callers, and the same aircraft may be listed
    // twice.
    registry.Component<RunwayManager>("RunwayManager")
        .Field("dontDestroyOnLoad", &RunwayManager::dontDestroyOnLoad)
        .Field("aircrafts", &RunwayManager::aircrafts)
        .Operation("IsRunwayBusy", &RunwayManager::IsRunwayBusy);
    registry.Component<Airport>("Airport")
        .Field("dontDestroyOnLoad", &Airport::dontDestroyOnLoad)
        .Field("securityArea", &Airport::securityArea)
        .Field("checkinArea", &Airport::checkinArea)
        .Field("waitingArea", &Airport::waitingArea);
    // Registered as an asset rather than a component, because it derives from engine::Asset and is
    // pointed at by cards instead of being attached to an object. An asset that leaves neededCount
    // unset asks for 100 of its model.
    registry.Asset<CardPlaneSO>("CardPlaneSO")
        .Field("key", &CardPlaneSO::key)
        .Field("cardName", &CardPlaneSO::cardName)
        .Field("vehicleSO", &CardPlaneSO::vehicleSO)
        .Field("neededCount", &CardPlaneSO::neededCount);
    // cardPlaneSO is a plain pointer to an asset, whereas the other fields are engine::Ref handles
    // to scene objects and components.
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
    // Claim takes no argument, so the model it rewards has to be in the popup beforehand; Init,
    // which receives that model, is called from C++ and is not registered.
    registry.Component<AircraftPopup>("AircraftPopup")
        .Field("aircraftImage", &AircraftPopup::aircraftImage)
        .Field("aircraftName", &AircraftPopup::aircraftName)
        .Field("canvasGroup", &AircraftPopup::canvasGroup)
        .Field("rewardText", &AircraftPopup::rewardText)
        .Field("vehicleSO", &AircraftPopup::vehicleSO)
        .Operation("Claim", &AircraftPopup::Claim);
    // The order of cardPlanes is game data: moving a card changes which model unlocks next.
    // OnVehicleCountChanged carries no count or model, so it has to look up the counts itself.
    registry.Component<CanvasCollection>("CanvasCollection")
        .Field("cardPlanes", &CanvasCollection::cardPlanes)
        .Field("countText", &CanvasCollection::countText)
        .Field("aircraftPopup", &CanvasCollection::aircraftPopup)
        .Operation("OnVehicleCountChanged", &CanvasCollection::OnVehicleCountChanged);
}
