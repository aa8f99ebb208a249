#pragma once

#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>

// Turns a vehicle's body into each new heading of the vehicle at a bounded rate instead of at once: a
// push-back that runs its path backwards or a switch onto a crossing path swings the body round
// rather than snapping it. Sits on the body's holder, a child of the vehicle.
class HeadingSmoother : public engine::Component {
public:
    float degreesPerSecond = 240.0F;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    // The rotation the body would have without smoothing.
    glm::quat Target() const;

    glm::quat restLocal_{1.0F, 0.0F, 0.0F, 0.0F};
    glm::quat shown_{1.0F, 0.0F, 0.0F, 0.0F};
    bool restCaptured_ = false;
    // Set on enabling: the first frame after it shows the vehicle's heading as it is, which its path
    // gives it only in that frame's update.
    bool fresh_ = true;
};
