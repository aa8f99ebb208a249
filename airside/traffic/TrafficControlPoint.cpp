/*
 * Turns the objects it is given into their followers and records these as inside the area or as
 * the waiter, with one list entry per follower.
 */
#include "airside/traffic/TrafficControlPoint.h"

#include "engine/core/SceneObject.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"

#include <algorithm>

namespace {

// An empty reference gives an empty result, which EnterArea then ignores.
engine::Ref<engine::SplineFollower> FollowerOf(const engine::Ref<engine::SceneObject>& splineUser) {
    const engine::SceneObject* user = splineUser.Get();
    return user ? user->GetComponent<engine::SplineFollower>() : nullptr;
}

} // namespace

void TrafficControlPoint::EnterArea(engine::Ref<engine::SceneObject> splineUser) {
    const engine::Ref<engine::SplineFollower> follower = FollowerOf(splineUser);
    if (follower &&
        std::find(inAreaFollowers.begin(), inAreaFollowers.end(), follower) == inAreaFollowers.end()) {
        inAreaFollowers.push_back(follower);
    }
}

void TrafficControlPoint::ExitArea(engine::Ref<engine::SceneObject> splineUser) {
    std::erase(inAreaFollowers, FollowerOf(splineUser));
}

void TrafficControlPoint::AddWaiter(engine::Ref<engine::SceneObject> splineUser) {
    // There is one waiter: a second call replaces the first, and the waiter no longer counts as
    // inside the area.
    waiter = FollowerOf(splineUser);
    std::erase(inAreaFollowers, waiter);
}
