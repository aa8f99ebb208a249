/*
 * Describes the vehicle components and assets to the engine's type registry by name. Each block
 * ties strings to member pointers: fields for data, operations for methods that can be called by
 * name. The strings stand apart from the C++ identifiers, so renaming a member leaves its
 * registered name unchanged, and whatever looks it up by that name depends on the string.
 * ProgressBar is registered ahead of ProgressBarVehicle, which names it as its base.
 */
#include "airside/vehicles/VehiclesTypes.h"

#include "airside/spots/ReservationSpotVehicle.h"
#include "airside/traffic/JunctionHandler.h"
#include "airside/vehicles/AtcConrol.h"
#include "airside/vehicles/ProcessGroup.h"
#include "airside/vehicles/ProcessSO.h"
#include "airside/vehicles/ProgressBar.h"
#include "airside/vehicles/ProgressBarVehicle.h"
#include "airside/vehicles/Vehicle.h"
#include "airside/vehicles/VehicleSO.h"
#include "economy/stations/Workstation.h"
#include "engine/reflect/Registration.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

void RegisterVehiclesTypes(engine::TypeRegistry& registry) {
    // Activate is virtual, so calling it through this member pointer reaches a derived bar's
    // override. The timed fill, RenderSliderAnimation, is not registered, nor are the two tween
    // handles, which only track running animations.
    registry.Component<ProgressBar>("ProgressBar")
        .Field("iconImage", &ProgressBar::iconImage)
        .Field("slider", &ProgressBar::slider)
        .Operation("Activate", &ProgressBar::Activate)
        .Operation("Deactivate", &ProgressBar::Deactivate)
        .Operation("RenderSlider", &ProgressBar::RenderSlider)
        .Operation("SetSprite", &ProgressBar::SetSprite);
    // Like the two process assets below, this one has fields and no operations: it holds authored
    // data, and the vehicles do the work.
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
    // The cast picks the SetSpeed with one argument; the bare name stands for two overloads and
    // would not compile here. The ramping overload and ToggleFollow are left out, as are the
    // callbacks, the process list and the tween handles. A new overload of another listed method
    // would need such a cast too.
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
    // The icon and slider fields are not repeated here, since they are declared by the base.
    // OnProcessStarted, which takes a Process, is not registered, while OnProcessFinished and the
    // vault handlers are.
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
    // isLock is registered as a plain field, but enabling or disabling the component overwrites
    // it.
    registry.Component<AtcConrol>("AtcConrol")
        .Field("isLock", &AtcConrol::isLock)
        .Operation("AtcControl", &AtcConrol::AtcControl)
        .Operation("IsLock", &AtcConrol::IsLock);
}
