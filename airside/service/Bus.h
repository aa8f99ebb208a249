#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

#include <glm/vec3.hpp>

// The body of a vehicle model that rocks from side to side while it is sent to a maintenance bay.
class Bus : public engine::Component {
public:
    static constexpr float kRockDegrees = 10.0F;
    static constexpr float kRockSeconds = 0.15F;

    engine::SequenceHandle seq;
    bool isShaking = false;
    // The local rotation the body returns to when the rocking stops.
    glm::vec3 initialLocalEuler{0.0F};

    void StartShaking();
    void StopShaking();
};
