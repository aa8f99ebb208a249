/*
 * Animates an aircraft's body in response to its vehicle's signals. OnEnable subscribes the
 * handlers and OnDisable removes the same set, while Start separately schedules Initialize to
 * collect the propellers and landing gears. Signals that arrive before then loop over lists that
 * Initialize has not yet filled. Handlers also skip parts that no longer exist.
 */
#include "airside/effects/AircraftAnimations.h"

#include "airside/aircraft/Aircraft.h"
#include "airside/effects/LandingGear.h"
#include "airside/effects/Propeller.h"
#include "airside/vehicles/Vehicle.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace {

// Negative on y and zero elsewhere, so the punch squashes the height and leaves the other axes
// alone.
constexpr glm::vec3 kTouchdownPunch{0.0F, -0.25F, 0.0F};
constexpr float kTouchdownSeconds = 0.4F;

template <class Part, class Action>
void ForEach(const std::vector<engine::Ref<Part>>& parts, Action action) {
    for (const engine::Ref<Part>& part : parts) {
        if (Part* alive = part.Get()) {
            action(*alive);
        }
    }
}

template <class Part>
std::vector<engine::Ref<Part>> Descendants(const engine::SceneObject& root) {
    // The search yields raw pointers; returning them as Refs lets ForEach detect a part that has
    // gone by the time a signal arrives.
    std::vector<Part*> found;
    root.GetComponentsInChildren(found);
    return {found.begin(), found.end()};
}

} // namespace

void AircraftAnimations::Start() {
    // If Initialize has already been called directly, the delayed call is not needed.
    if (isInitialized) {
        return;
    }
    // The callback runs half a second later, so it holds a Ref and checks it instead of relying on
    // this.
    const engine::Ref<AircraftAnimations> self(*this);
    engine::Tween::DelayedCall(kInitializeDelaySeconds, [self] {
        if (AircraftAnimations* animations = self.Get()) {
            animations->Initialize();
        }
    }).SetLink(*this);
}

void AircraftAnimations::Initialize() {
    isInitialized = true;
    initialScale = transform().localScale();
    // Assignment replaces the lists, so initializing again collects the parts afresh without
    // duplicates.
    propeller = Descendants<Propeller>(sceneObject());
    landingGears = Descendants<LandingGear>(sceneObject());
    // Starting pose for the collected parts: propellers turning, gears closed. The argument is
    // true here and false in the signal handlers.
    ForEach(propeller, [](Propeller& part) { part.StartRotate(true); });
    ForEach(landingGears, [](LandingGear& part) { part.CloseLandingGear(true); });
}

// A plain vehicle has no touchdown, landing gears or passengers; the rest works on any vehicle.
void AircraftAnimations::OnEnable() {
    Vehicle* shown = vehicle.Get();
    // There is no search among the ancestors as in CarAnimations: without a vehicle, nothing is
    // subscribed until the next enable.
    if (!shown) {
        return;
    }
    shown->OnClicked.Add<&VehicleAnimations::ClickAnimation>(*this);
    shown->OnArrivedAtSpot.Add<&AircraftAnimations::SetFlyAnimationDeactive>(*this);
    shown->OnLeavingFromSpot.Add<&AircraftAnimations::SetFlyAnimationActive>(*this);
    shown->OnApproachingFinalDestination.Add<&VehicleAnimations::ApproachFinalDestinationAnimation>(*this);
    if (auto* aircraft = dynamic_cast<Aircraft*>(shown)) {
        aircraft->OnTouchdown.Add<&AircraftAnimations::LandAnimation>(*this);
        aircraft->OnLandingGearClose.Add<&AircraftAnimations::CloseLandingGears>(*this);
        aircraft->OnLandingGearOpen.Add<&AircraftAnimations::OpenLandingGears>(*this);
        aircraft->OnPassengerBoarded.Add<&VehicleAnimations::Pop>(*this);
    }
}

void AircraftAnimations::OnDisable() {
    // The removals must match OnEnable entry for entry and need the same vehicle; replacing it
    // while enabled would leave the handlers on the old one.
    Vehicle* shown = vehicle.Get();
    if (!shown) {
        return;
    }
    shown->OnClicked.Remove<&VehicleAnimations::ClickAnimation>(*this);
    shown->OnArrivedAtSpot.Remove<&AircraftAnimations::SetFlyAnimationDeactive>(*this);
    shown->OnLeavingFromSpot.Remove<&AircraftAnimations::SetFlyAnimationActive>(*this);
    shown->OnApproachingFinalDestination.Remove<&VehicleAnimations::ApproachFinalDestinationAnimation>(*this);
    if (auto* aircraft = dynamic_cast<Aircraft*>(shown)) {
        aircraft->OnTouchdown.Remove<&AircraftAnimations::LandAnimation>(*this);
        aircraft->OnLandingGearClose.Remove<&AircraftAnimations::CloseLandingGears>(*this);
        aircraft->OnLandingGearOpen.Remove<&AircraftAnimations::OpenLandingGears>(*this);
        aircraft->OnPassengerBoarded.Remove<&VehicleAnimations::Pop>(*this);
    }
}

void AircraftAnimations::SetFlyAnimationActive() {
    ForEach(propeller, [](Propeller& part) { part.StartRotate(false); });
}

void AircraftAnimations::SetFlyAnimationDeactive() {
    ForEach(propeller, [](Propeller& part) { part.StopRotate(); });
}

void AircraftAnimations::LandAnimation() {
    engine::Tween::PunchScale(transform(), kTouchdownPunch, kTouchdownSeconds, 1, 0.0F).SetLink(*this);
    // Touchdown only slows the propellers; arriving at the spot stops them.
    ForEach(propeller, [](Propeller& part) { part.SlowRotate(); });
}

void AircraftAnimations::OpenLandingGears() {
    ForEach(landingGears, [](LandingGear& part) { part.OpenLandingGear(false); });
}

void AircraftAnimations::CloseLandingGears() {
    ForEach(landingGears, [](LandingGear& part) { part.CloseLandingGear(false); });
}
