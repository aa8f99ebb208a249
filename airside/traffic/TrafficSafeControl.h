#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerListener.h"
#include "engine/tween/TweenHandle.h"

#include <vector>

namespace engine {
class SceneObject;
class SplineFollower;
} // namespace engine

class StationTrafficOrder;

// Guards a merge: a car that asks to pass (a path trigger before the merge calls ExitRequest) waits
// while other cars are inside the guarded zone, and goes once the zone is clear. With a coordinator,
// the guarded points of one station take turns. A wait never lasts longer than 15 s.
class TrafficSafeControl : public engine::Component, public engine::TriggerListener {
public:
    static constexpr float kRampSeconds = 0.5F;
    static constexpr float kReleaseSeconds = 15.0F;
    // Real seconds the car let go has to clear before the coordinator serves the next point.
    static constexpr float kClearSeconds = 2.0F;
    static constexpr float kPassingSpeed = 10.0F;

    // The followers' objects of the cars inside the zone.
    std::vector<engine::Ref<engine::SceneObject>> inAreaObject;
    engine::Ref<engine::SplineFollower> waiter;
    engine::Ref<StationTrafficOrder> stationTrafficOrder;
    engine::SequenceHandle sequence;

    void ExitRequest(engine::Ref<engine::SceneObject> splineUser);
    void Check();
    // Ramps the waiter to passing speed or to a halt.
    void ToggleFollow(bool enb, float duration);
    void KillRequest();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Forget(const engine::SceneObject& object);
    void AcceptLater();
};
