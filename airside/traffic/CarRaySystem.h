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

// A look-ahead volume in front of a vehicle: while another car is inside it the vehicle ramps to a
// halt, and once the volume is clear it ramps back to its speed. A stop never lasts longer than 15 s.
class CarRaySystem : public engine::Component, public engine::TriggerListener {
public:
    static constexpr float kRampSeconds = 0.5F;
    static constexpr float kReleaseSeconds = 15.0F;

    engine::Ref<engine::SplineFollower> splineFollower;
    // The follower's speed on the first frame: the speed a release restores.
    float speed = 0.0F;
    std::vector<engine::Ref<engine::SceneObject>> inAreaObject;
    // Whether the 15-second release may send the vehicle on.
    bool runInvoke = true;
    engine::SequenceHandle sequence;

    void ToggleFollow(bool enb, float duration);
    void KillRequest();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Start() override;

private:
    bool IsOwnVehicle(const engine::SceneObject& object) const;
    bool IsListed(const engine::SceneObject& object) const;
};
