/*
 * Derives the car's acceleration from its positions at successive physics steps and turns it into
 * a smoothed pitch and roll of the body. Start records the first position, and FixedUpdate then
 * compares each new sample with the stored one.
 */
#include "airside/effects/CarBodyTilt.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace {

constexpr float kRestingAcceleration = 0.1F;

// Critically damped approach of current to target within about smoothTime seconds, without overshoot;
// velocity carries the motion from one step to the next.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float step) {
    smoothTime = std::max(0.0001F, smoothTime);
    const float omega = 2.0F / smoothTime;
    const float x = omega * step;
    const float decay = 1.0F / (1.0F + x + 0.48F * x * x + 0.235F * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * step;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Catches a step that passes the target: going from 0 to 10, a result of 10.4 becomes 10 and
    // the velocity becomes zero.
    if ((target - current > 0.0F) == (output > target)) {
        output = target;
        velocity = (output - target) / step;
    }
    return output;
}

} // namespace

void CarBodyTilt::Start() {
    if (!carTransform) {
        if (engine::Transform* parent = transform().parent()) {
            carTransform = &parent->Owner();
        }
    }
    if (const engine::SceneObject* car = carTransform.Get()) {
        // Without this, the first step would measure a jump from the origin as speed.
        lastPosition = car->transform().position();
    }
    lastVelocity = glm::vec3(0.0F);
}

void CarBodyTilt::FixedUpdate() {
    const engine::SceneObject* car = carTransform.Get();
    const float step = world().time().deltaTime();
    // A zero step cannot be divided by; the stored sample stays as it was.
    if (!car || step <= 0.0F) {
        return;
    }
    const glm::vec3 position = car->transform().position();
    const glm::vec3 velocity = (position - lastPosition) / step;
    glm::vec3 acceleration = (velocity - lastVelocity) / step;
    if (glm::length(acceleration) < kRestingAcceleration) {
        acceleration = glm::vec3(0.0F);
    }
    // Turns the world acceleration into the car's own axes, so z drives pitch and x drives roll
    // whatever the heading.
    const glm::vec3 local = glm::inverse(car->transform().rotation()) * acceleration;

    // The tilt amount is both gain and limit: at 10, a local z of 0.5 gives -5 degrees and 1 or
    // more gives -10. It must not be negative, or the clamp bounds would cross.
    const float targetPitch = std::clamp(-local.z * tiltAmount_Front, -tiltAmount_Front, tiltAmount_Front);
    // Damping 3 with a 0.02 s step smooths over 0.06 s.
    pitch = SmoothDamp(pitch, targetPitch, pitchVelocity, damping * step, step);
    const float targetRoll = std::clamp(local.x * tiltAmount_Side, -tiltAmount_Side, tiltAmount_Side);
    roll = SmoothDamp(roll, targetRoll, rollVelocity, damping * step, step);
    transform().SetLocalEulerAngles({pitch, 0.0F, roll});

    // Stored last, because the differences above need the previous values.
    lastVelocity = velocity;
    lastPosition = position;
}
