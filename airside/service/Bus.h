#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class SplineFollower;
}

class Rotator;

// Makes a vehicle model look alive: its tires turn with the vehicle's speed, and while it is sent to a
// maintenance bay its body rocks from side to side whenever it moves.
class Bus : public engine::Component {
public:
    static constexpr float kRockDegrees = 10.0F;
    static constexpr float kRockSeconds = 0.15F;
    // Degrees of tire turn per unit of the follower's signed speed.
    static constexpr float kTireDegreesPerSpeed = -50.0F;

    // Added once to the local position on the first frame.
    glm::vec3 localOffset{0.0F};
    engine::SequenceHandle seq;
    engine::Ref<engine::SplineFollower> splineFollower;
    bool isShaking = false;
    std::vector<engine::Ref<Rotator>> tires;
    // The local rotation the body returns to when the rocking stops.
    glm::vec3 initialLocalEuler{0.0F};

    void StartShaking();
    void StopShaking();
    void SetInitialRotate() {}

protected:
    void Start() override;
    void Update() override;

private:
    bool IsMoving(const engine::SplineFollower& follower) const;
    void TurnTires(bool moving, float speed);
    void KeepRockingWhileMoving(bool moving);
};
