/*
 * Enters the states, the spots and the spot handler of a station in the type registry, each under
 * a fixed string name. The enum goes in first, then the plain spot, then the vehicle spot built on
 * it, and last the handler. Nothing is created or run here: each entry pairs a name with a member
 * pointer.
 */
#include "airside/spots/SpotsTypes.h"

#include "airside/aircraft/Aircraft.h"
#include "airside/service/LuggageControl.h"
#include "airside/spots/ReservationSpotHandler.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "engine/reflect/Registration.h"
#include "engine/spline/SplinePath.h"

void RegisterSpotsTypes(engine::TypeRegistry& registry) {
    // A state added to the enum needs its own pair here too, or it has no registered name.
    registry.Enum<ReservationSpotState>("ReservationSpotState",
                                        {{"Locked", ReservationSpotState::Locked},
                                         {"Available", ReservationSpotState::Available},
                                         {"Busy", ReservationSpotState::Busy}});
    // Unlock is virtual, so a call through this member pointer reaches the override of a derived
    // spot. OnStateChanged has no entry and can be reached from C++ only.
    registry.Component<ReservationSpot>("ReservationSpot")
        .Field("currentState", &ReservationSpot::currentState)
        .Field("OnUnlocked", &ReservationSpot::OnUnlocked)
        .Operation("Unlock", &ReservationSpot::Unlock)
        .Operation("MakeAvailable", &ReservationSpot::MakeAvailable)
        .Operation("MakeBusy", &ReservationSpot::MakeBusy);
    // The state, the OnUnlocked event and the three operations come from the base entry, so they
    // are not repeated.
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
    // The list of spots and both callbacks have no entry.
    registry.Component<ReservationSpotHandler>("ReservationSpotHandler")
        .Field("triggerable", &ReservationSpotHandler::triggerable)
        .Field("isAuto", &ReservationSpotHandler::isAuto)
        .Operation("UnlockNextSpot", &ReservationSpotHandler::UnlockNextSpot)
        .Operation("UnlockSpotMax", &ReservationSpotHandler::UnlockSpotMax)
        .Operation("SetAutomatic", &ReservationSpotHandler::SetAutomatic);
}
