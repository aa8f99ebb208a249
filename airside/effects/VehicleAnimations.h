#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <glm/vec3.hpp>

class Vehicle;

// Tween feedback on a vehicle's body (a pop, a click punch) and the vehicle's end of life: it shrinks
// away and then the whole vehicle is destroyed.
class VehicleAnimations : public engine::Component {
public:
    static constexpr float kShrinkSeconds = 1.5F;
    static constexpr float kDestroyDelaySeconds = 0.01F;

    engine::Ref<Vehicle> vehicle;
    bool isPunchAnimTweening = false;
    glm::vec3 initialScale{1.0F};
    engine::TweenHandle popTween;
    engine::TweenHandle backToDefaultTween;

    virtual void Pop();
    // Taps during a running click punch are ignored.
    virtual void ClickAnimation();
    virtual void ApproachFinalDestinationAnimation();
    // Also runs when this component is destroyed; a vehicle already on its way out is not harmed by it.
    virtual void DestroyVehicle();

protected:
    void OnDestroy() override { DestroyVehicle(); }
};
