#pragma once

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Record.h"

#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

// A shake of the view: smooth noise on each axis, scaled by the gains. A gain of zero is a still camera.
struct CameraNoise : Record {
    // Overall strength; 1 gives the profile's amplitudes.
    float amplitudeGain = 0.0F;
    // Overall speed; 1 gives the profile's frequency.
    float frequencyGain = 1.0F;
    // World units along the camera's own right, up and forward axes.
    glm::vec3 positionAmplitude{0.15F, 0.15F, 0.1F};
    // Degrees of pitch, yaw and roll.
    glm::vec3 rotationAmplitude{0.8F, 0.8F, 0.4F};
    // Cycles per second.
    float frequency = 1.5F;
};

// A proposal for the real camera: a pose, a lens and a shake. It is live while it is enabled on an
// active object; among the live ones the highest priority drives the real camera (through its
// CameraBrain), ties going to the one made live last.
//
// With a follow target the camera keeps followOffset (world axes) from the target; with a look-at target
// it turns to face it. Either is written to the camera's own transform, so its object shows where it
// looks from. The noise only shakes the proposal, never the transform.
class VirtualCamera : public Component {
public:
    int priority = 10;
    Ref<SceneObject> follow;
    Ref<SceneObject> lookAt;
    glm::vec3 followOffset{0.0F, 0.0F, -10.0F};
    // Seconds to cover most (99 %) of the way to a moved target; 0 holds it rigidly.
    float followDamping = 0.0F;
    float lookAtDamping = 0.0F;
    // Vertical, in degrees.
    float fieldOfView = 60.0F;
    CameraNoise noise;

    bool IsLive() const { return isActiveAndEnabled(); }
    // Moves and turns towards the targets by deltaTime seconds, advances the noise and returns the
    // proposal (the last one when nothing is computed, e.g. while not live).
    const CameraState& UpdateState(float deltaTime);
    const CameraState& State() const { return state_; }

protected:
    void OnEnable() override;

private:
    glm::vec3 FollowPosition(float deltaTime) const;
    glm::quat LookAtRotation(const glm::vec3& from, float deltaTime) const;
    // The shake on top of the pose at the noise's current time.
    CameraState ApplyNoise(const CameraState& pose) const;

    CameraState state_;
    double noiseTime_ = 0.0;
    // Damping starts from the current pose only after a first update while live.
    bool settled_ = false;
};

// The fraction of the remaining way left after deltaTime when 99 % is covered in damping seconds.
float DampingRemainder(float damping, float deltaTime);

} // namespace engine
