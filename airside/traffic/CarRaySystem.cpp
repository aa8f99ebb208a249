/*
 * Halts a vehicle for the cars in its look-ahead volume and sends it on when they are gone. An
 * entering car joins the list and starts a ramp to zero; an exit that leaves the list empty starts
 * a ramp back to the speed stored in Start. Each halt also books a timed release, which going on
 * cancels.
 */
#include "airside/traffic/CarRaySystem.h"

#include "airside/traffic/SpeedRamp.h"
#include "airside/traffic/TrafficTags.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"

#include <algorithm>

void CarRaySystem::Start() {
    if (!splineFollower) {
        splineFollower = sceneObject().GetComponentInParent<engine::SplineFollower>();
    }
    if (const engine::SplineFollower* follower = splineFollower.Get()) {
        // Kept here because the follower's own speed is changed by the ramps and cannot tell later
        // what to return to.
        speed = follower->speed();
    }
}

bool CarRaySystem::IsOwnVehicle(const engine::SceneObject& object) const {
    const engine::SplineFollower* follower = splineFollower.Get();
    return follower && &follower->sceneObject() == &object;
}

bool CarRaySystem::IsListed(const engine::SceneObject& object) const {
    return std::any_of(
        inAreaObject.begin(), inAreaObject.end(),
        [&](const engine::Ref<engine::SceneObject>& listed) { return listed.Get() == &object; });
}

void CarRaySystem::OnTriggerEnter(engine::Collider& other) {
    if (!IsTrafficCar(other)) {
        return;
    }
    engine::SceneObject& object = other.sceneObject();
    if (IsListed(object) || IsOwnVehicle(object)) {
        return;
    }
    inAreaObject.emplace_back(object);
    ToggleFollow(false, kRampSeconds);
}

// A car destroyed inside the volume is forgotten here, at the next car leaving.
void CarRaySystem::OnTriggerExit(engine::Collider& other) {
    if (!IsTrafficCar(other)) {
        return;
    }
    const engine::SceneObject& object = other.sceneObject();
    if (!IsOwnVehicle(object)) {
        std::erase_if(inAreaObject, [&](const engine::Ref<engine::SceneObject>& listed) {
            return listed.Get() == &object;
        });
    }
    std::erase_if(inAreaObject, [](const engine::Ref<engine::SceneObject>& listed) { return !listed; });
    if (inAreaObject.empty()) {
        ToggleFollow(true, kRampSeconds);
    }
}

void CarRaySystem::ToggleFollow(bool enb, float duration) {
    if (enb) {
        CancelInvoke();
    } else {
        Invoke("KillRequest", kReleaseSeconds);
    }
    engine::SplineFollower* follower = splineFollower.Get();
    if (!follower) {
        return;
    }
    // With a stored speed of 8, a follower now at -3 ramps to -8 and one at 3 ramps to 8.
    const float target = enb ? (follower->speed() >= 0.0F ? speed : -speed) : 0.0F;
    // An older ramp left running would write the same speed and could still switch the follow flag
    // when it completes.
    sequence.Kill();
    sequence = RampFollowFlag(*follower, target, duration, enb).SetLink(*this);
}

void CarRaySystem::KillRequest() {
    if (!runInvoke) {
        return;
    }
    CancelInvoke();
    // The list is left as it is, so a car still inside does not halt the vehicle again unless it
    // leaves and comes back.
    ToggleFollow(true, kRampSeconds);
}
