#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class SceneObject;
class SplineFollower;
} // namespace engine

// Keeps count of the followers in an area between two path triggers; it never moves a vehicle.
class TrafficControlPoint : public engine::Component {
public:
    std::vector<engine::Ref<engine::SplineFollower>> inAreaFollowers;
    engine::Ref<engine::SplineFollower> waiter;

    void EnterArea(engine::Ref<engine::SceneObject> splineUser);
    void ExitArea(engine::Ref<engine::SceneObject> splineUser);
    void AddWaiter(engine::Ref<engine::SceneObject> splineUser);
    void RemoveWaiter() { waiter = nullptr; }
    // Receivers that authored triggers may name; they have nothing to do.
    void CheckWaiter() {}
    void ExitRequest(engine::Ref<engine::SceneObject> /*splineUser*/) {}
};
