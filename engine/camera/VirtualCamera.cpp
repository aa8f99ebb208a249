/*
 * Computes the view a virtual camera proposes. Becoming enabled marks the pose unsettled and
 * notifies the brains; UpdateState then moves the object towards its follow and look-at targets,
 * snapping on the first update and damping afterwards. Noise is added last, to the proposed state
 * only.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/noise.hpp>

namespace engine {
namespace {

// ln(100): the rate at which 99 % of the way is covered in one damping period.
constexpr float kDampingRate = 4.60517F;
// Nearer than this, a target gives no usable direction and the rotation is kept.
constexpr float kMinimumLookDistance = 1e-5F;
// A view direction this close to vertical has no horizon to keep level.
constexpr float kVerticalTolerance = 1e-5F;
// Where each of the six noise channels reads the noise field, far enough apart to look unrelated.
constexpr std::array<float, 6> kChannelRows{0.37F, 11.71F, 23.13F, 37.59F, 51.29F, 67.83F};

float Channel(double time, std::size_t channel) {
    return glm::perlin(glm::vec2(static_cast<float>(time), kChannelRows[channel]));
}

glm::vec3 UpFor(const glm::vec3& direction) {
    const glm::vec3 worldUp{0.0F, 1.0F, 0.0F};
    // Looking straight up or down: keep the world's forward at the top of the view.
    if (glm::length(glm::cross(direction, worldUp)) < kVerticalTolerance) {
        return {0.0F, 0.0F, 1.0F};
    }
    return worldUp;
}

} // namespace

// Returns the share of the gap left after a step. With damping 2 and a step of 1 it is about 0.1,
// and two such steps leave 0.01, the same as one step of 2, so the result does not depend on frame
// rate. Damping of 0 or less leaves nothing.
float DampingRemainder(float damping, float deltaTime) {
    if (damping <= 0.0F) {
        return 0.0F;
    }
    return std::exp(-kDampingRate * std::max(deltaTime, 0.0F) / damping);
}

void VirtualCamera::OnEnable() {
    settled_ = false;
    for (CameraBrain* brain : world().FindObjectsOfType<CameraBrain>(true)) {
        brain->NoteLive(*this);
    }
}

const CameraState& VirtualCamera::UpdateState(float deltaTime) {
    if (!IsLive()) {
        return state_;
    }
    Transform& own = transform();
    if (follow) {
        // Position comes first, because the look-at rotation is aimed from the new position.
        own.SetPosition(FollowPosition(deltaTime));
    }
    if (lookAt) {
        own.SetRotation(LookAtRotation(own.position(), deltaTime));
    }
    // Set even without targets, so a follow target assigned later is approached with damping.
    settled_ = true;
    // Accumulating scaled steps keeps the noise continuous when a frequency changes; multiplying
    // total time by it would jump.
    noiseTime_ += static_cast<double>(deltaTime * noise.frequency * noise.frequencyGain);
    CameraState pose;
    pose.position = own.position();
    pose.rotation = own.rotation();
    pose.fieldOfView = fieldOfView;
    // The transform stays unshaken; otherwise the next frame's damping would start from the shaken
    // pose.
    state_ = ApplyNoise(pose);
    return state_;
}

glm::vec3 VirtualCamera::FollowPosition(float deltaTime) const {
    const glm::vec3 desired = follow->transform().position() + followOffset;
    if (!settled_) {
        return desired;
    }
    const glm::vec3 current = transform().position();
    return desired + (current - desired) * DampingRemainder(followDamping, deltaTime);
}

glm::quat VirtualCamera::LookAtRotation(const glm::vec3& from, float deltaTime) const {
    const glm::quat current = transform().rotation();
    const glm::vec3 toTarget = lookAt->transform().position() - from;
    if (glm::length(toTarget) < kMinimumLookDistance) {
        return current;
    }
    const glm::vec3 direction = glm::normalize(toTarget);
    const glm::quat desired = glm::quatLookAtLH(direction, UpFor(direction));
    if (!settled_) {
        return desired;
    }
    // Slerps from the desired rotation back towards the current one: remainder 0 arrives, 1 stays
    // put.
    return glm::normalize(glm::slerp(desired, current, DampingRemainder(lookAtDamping, deltaTime)));
}

CameraState VirtualCamera::ApplyNoise(const CameraState& pose) const {
    if (noise.amplitudeGain == 0.0F) {
        return pose;
    }
    const float gain = noise.amplitudeGain;
    const glm::vec3 offset{Channel(noiseTime_, 0), Channel(noiseTime_, 1), Channel(noiseTime_, 2)};
    const glm::vec3 angles{Channel(noiseTime_, 3), Channel(noiseTime_, 4), Channel(noiseTime_, 5)};
    CameraState shaken = pose;
    // The offset is rotated into the camera's axes, and the shake angles below are applied on the
    // right, so they too turn about those axes.
    shaken.position += pose.rotation * (offset * noise.positionAmplitude * gain);
    shaken.rotation =
        glm::normalize(pose.rotation * EulerDegreesToQuat(angles * noise.rotationAmplitude * gain));
    return shaken;
}

} // namespace engine
