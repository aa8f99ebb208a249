/*
 * Runs a rental car through its states: Incoming from Initialize, Renting on arrival at the lot,
 * Waiting once the "leaving" step has finished, and Outgoing after a tap that is accepted. Each
 * frame, after the normal updates, a ray decides whether the car may keep following its path.
 */
#include "airside/traffic/Car.h"

#include "economy/stations/Workstation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "framework/audio/AudioManager.h"

#include <algorithm>

namespace {

// Must match the id of the process step exactly; with no match the car is never set to Waiting by
// its steps.
constexpr const char* kLeavingStep = "leaving";

} // namespace

void Car::Initialize(ReservationSpotVehicle& spot, engine::SplinePath& splineSpawn, ProcessGroup* group,
                     Workstation& workstation) {
    Vehicle::Initialize(spot, splineSpawn, group, workstation);
    currentCarState = CarState::Incoming;
    // The search runs after the base Initialize, so it also sees steps set up there.
    const auto leaving = std::find_if(processes.begin(), processes.end(),
                                      [](const Process& step) { return step.id == kLeavingStep; });
    if (leaving != processes.end()) {
        leaving->OnFinished.Add<&Car::MakeVehicleReady>(*this);
    }
}

void Car::LateUpdate() {
    LookAhead();
}

// Another rental car ahead stops this one at once; anything else ahead leaves it as it is; a clear
// road lets it go on.
void Car::LookAhead() {
    engine::SplineFollower* follower = splineFollower.Get();
    const engine::SceneObject* origin = rayPoint.Get();
    if (!follower || !origin) {
        return;
    }
    // The ray starts at the ray point but takes its direction from the car itself.
    const engine::Ray ray{origin->transform().position(), transform().forward()};
    const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(ray, kLookAheadDistance);
    if (!hit) {
        if (!follower->follow()) {
            follower->SetFollow(true);
        }
        return;
    }
    const engine::SceneObject* seen = hit->object.Get();
    // A car stopped behind a rental car stays stopped if some other object then takes its place in
    // the ray; only an empty ray sets it going.
    if (seen && seen->tag() == kRentCarTag) {
        follower->SetFollow(false);
    }
}

void Car::TriggerArrivedAtLot() {
    OnArrivedAtSpot.Invoke();
    ToggleMovement(false);
    currentCarState = CarState::Renting;
}

void Car::MakeVehicleReady() {
    currentCarState = CarState::Waiting;
}

void Car::OnClick() {
    Vehicle::OnClick();
    const Workstation* station = targetWorkstation.Get();
    // A car without a station counts as having room.
    const bool vaultFull = station && station->IsVaultMaxed();
    if (currentCarState == CarState::Waiting && !vaultFull) {
        // The qualified call is needed: the override in this class would only set Waiting again.
        Vehicle::MakeVehicleReady();
        world().counters().Add("carsRented");
        // Moves the state on to Outgoing, so a second tap does not count the car twice.
        StartLeavingPeriod();
    }
    AudioManager::Instance()->PlaySFX("car_click");
}

void Car::StartLeavingPeriod() {
    Vehicle::StartLeavingPeriod();
    ToggleDirection();
    currentCarState = CarState::Outgoing;
}
