/*
 * Lets the body lag behind its parent's heading at a capped turn rate. Target gives the unsmoothed
 * world rotation; LateUpdate moves shown_ towards it and writes shown_ back as the world rotation,
 * which overrides the parent's turn of that frame.
 */
#include "airside/effects/HeadingSmoother.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

void HeadingSmoother::OnEnable() {
    if (!restCaptured_) {
        // Captured once, because after the first LateUpdate the local rotation can contain the lag
        // and is no longer the rest pose.
        restLocal_ = transform().localRotation();
        restCaptured_ = true;
    }
    fresh_ = true;
}

glm::quat HeadingSmoother::Target() const {
    const engine::Transform* parent = transform().parent();
    return parent ? parent->rotation() * restLocal_ : restLocal_;
}

void HeadingSmoother::LateUpdate() {
    glm::quat target = Target();
    if (fresh_) {
        fresh_ = false;
        shown_ = target;
        transform().SetRotation(shown_);
        return;
    }
    // The nearer of the two quaternions of the same rotation, so the body turns the short way.
    if (glm::dot(shown_, target) < 0.0F) {
        target = -target;
    }
    const float gap = glm::angle(glm::normalize(glm::inverse(shown_) * target));
    const float step = glm::radians(degreesPerSecond) * world().time().deltaTime();
    // At 240 degrees per second and a frame of 0.02 s the step is 4.8 degrees, so a gap of 48
    // gives a slerp fraction of 0.1. A gap within the step lands exactly on the target.
    shown_ =
        gap <= step ? target : glm::normalize(glm::slerp(shown_, target, std::clamp(step / gap, 0.0F, 1.0F)));
    transform().SetRotation(shown_);
}
