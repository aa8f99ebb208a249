/*
 * Holds a car before a merge until the guarded zone is empty. The triggers keep the list of cars
 * inside; ExitRequest stores the asking car as the waiter, and Check halts it or lets it go.
 * Without a coordinator, Check runs directly on requests and exits; with one, the point queues up
 * and is checked when it is at the head. A timed release ends a wait for a zone that does not
 * clear.
 */
#include "airside/traffic/TrafficSafeControl.h"

#include "airside/traffic/SpeedRamp.h"
#include "airside/traffic/StationTrafficOrder.h"
#include "airside/traffic/TrafficTags.h"
#include "airside/vehicles/Vehicle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/tween/Tween.h"

#include <algorithm>

void TrafficSafeControl::OnTriggerEnter(engine::Collider& other) {
    if (!IsTrafficCar(other)) {
        return;
    }
    const engine::SplineFollower* follower =
        other.sceneObject().GetComponentInParent<engine::SplineFollower>();
    if (!follower) {
        return;
    }
    // The follower's object is listed rather than the collider's, so that Forget can match the
    // waiter by the same object.
    engine::SceneObject& object = follower->sceneObject();
    const bool listed =
        std::any_of(inAreaObject.begin(), inAreaObject.end(),
                    [&](const engine::Ref<engine::SceneObject>& car) { return car.Get() == &object; });
    if (!listed) {
        inAreaObject.emplace_back(object);
    }
}

void TrafficSafeControl::OnTriggerExit(engine::Collider& other) {
    if (!IsTrafficCar(other)) {
        return;
    }
    // A car switched off inside the zone leaves it too.
    if (const engine::SplineFollower* follower =
            other.sceneObject().GetComponentInParent<engine::SplineFollower>(true)) {
        Forget(follower->sceneObject());
    }
    if (StationTrafficOrder* order = stationTrafficOrder.Get()) {
        // This checks the head of the queue, which need not be this point.
        order->Order();
    } else {
        Check();
    }
}

void TrafficSafeControl::Forget(const engine::SceneObject& object) {
    std::erase_if(inAreaObject,
                  [&](const engine::Ref<engine::SceneObject>& car) { return car.Get() == &object; });
}

void TrafficSafeControl::ExitRequest(engine::Ref<engine::SceneObject> splineUser) {
    const engine::SceneObject* car = splineUser.Get();
    waiter = car ? car->GetComponent<engine::SplineFollower>() : nullptr;
    StationTrafficOrder* order = stationTrafficOrder.Get();
    if (!order) {
        Check();
        return;
    }
    // The halt must come before the request, because Requested can reach Check at once and start
    // the ramp that lets the car go.
    ToggleFollow(false, kRampSeconds);
    order->Requested(*this);
}

void TrafficSafeControl::Check() {
    const engine::SplineFollower* waiting = waiter.Get();
    if (!waiting) {
        return;
    }
    // A car never blocks itself.
    Forget(waiting->sceneObject());
    if (!inAreaObject.empty()) {
        ToggleFollow(false, kRampSeconds);
        return;
    }
    ToggleFollow(true, kRampSeconds);
    if (stationTrafficOrder) {
        AcceptLater();
    }
    // Cleared only after ToggleFollow, which finds the car through it. From here on, further
    // checks do nothing until another car asks.
    waiter = nullptr;
}

// The point keeps its place in the queue until the delay ends. The call holds a Ref and looks up
// both the point and its coordinator again, since either may be gone by then.
void TrafficSafeControl::AcceptLater() {
    const engine::Ref<TrafficSafeControl> self(*this);
    engine::Tween::DelayedCall(kClearSeconds, [self] {
        if (TrafficSafeControl* point = self.Get()) {
            if (StationTrafficOrder* order = point->stationTrafficOrder.Get()) {
                order->RequestedAccepted(self);
            }
        }
    }).SetLink(*this);
}

void TrafficSafeControl::ToggleFollow(bool enb, float duration) {
    if (enb) {
        // A release left pending would later send on whichever car is waiting by then.
        CancelInvoke();
    } else {
        Invoke("KillRequest", kReleaseSeconds);
    }
    engine::SplineFollower* follower = waiter.Get();
    if (!follower) {
        return;
    }
    const Vehicle* vehicle = follower->GetComponent<Vehicle>();
    // A directionMultiplier of -1 gives a target of -10, so a reversing vehicle goes on backwards;
    // without a Vehicle the target is 10.
    const float target = enb ? kPassingSpeed * (vehicle ? vehicle->directionMultiplier : 1.0F) : 0.0F;
    // Two ramps must not drive the follower's speed at the same time.
    sequence.Kill();
    sequence = RampEnabledFlag(*follower, target, duration, enb).SetLink(*this);
}

// The waiter is sent on regardless of the zone; it is no longer waiting, so a later car leaving the
// zone must not stop it again wherever it has got to.
void TrafficSafeControl::KillRequest() {
    ToggleFollow(true, kRampSeconds);
    waiter = nullptr;
    if (StationTrafficOrder* order = stationTrafficOrder.Get()) {
        // The turn passes on at once here, without the delay of AcceptLater.
        order->RequestedAccepted(*this);
    }
}
