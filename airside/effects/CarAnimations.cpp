/*
 * Connects the shared tap and final approach animations to a car's signals while the component is
 * enabled.
 */
#include "airside/effects/CarAnimations.h"

#include "airside/vehicles/Vehicle.h"
#include "engine/core/SceneObject.h"

void CarAnimations::OnEnable() {
    // A vehicle found here is kept, so OnDisable unsubscribes from the same one; if none is found,
    // the next enable searches again.
    if (!vehicle) {
        vehicle = sceneObject().GetComponentInParent<Vehicle>();
    }
    if (Vehicle* car = vehicle.Get()) {
        car->OnClicked.Add<&VehicleAnimations::ClickAnimation>(*this);
        car->OnApproachingFinalDestination.Add<&VehicleAnimations::ApproachFinalDestinationAnimation>(*this);
    }
}

void CarAnimations::OnDisable() {
    if (Vehicle* car = vehicle.Get()) {
        car->OnClicked.Remove<&VehicleAnimations::ClickAnimation>(*this);
        car->OnApproachingFinalDestination.Remove<&VehicleAnimations::ApproachFinalDestinationAnimation>(
            *this);
    }
}
