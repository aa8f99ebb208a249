/*
 * Creates tweens by handing requests to the current TweenSystem and wrapping the results in
 * handles. The transform shortcuts differ mainly in channel and axis and go through a few shared
 * helpers, which pass on the transform's owner rather than the transform. Creating something
 * without a system logs an error and gives an empty handle, while the bulk controls and queries
 * quietly return 0 or false. No state is kept here: the system is looked up anew on each call.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// For the calls that create something, where a missing system means lost work and is worth an
// error. The controls and queries further down use TryCurrent directly and stay silent.
TweenSystem* System() {
    TweenSystem* system = TweenSystem::TryCurrent();
    if (!system) {
        Log::Error("There is no tween system in the running world; the tween does nothing.");
    }
    return system;
}

// Calls make at once, and only when there is a system. The lambdas passed in can therefore capture
// their arguments by reference, as they are finished before this returns.
template <class Make>
TweenHandle Made(Make make) {
    TweenSystem* system = System();
    return system ? TweenHandle(make(*system)) : TweenHandle();
}

// An axis of -1 stands for the whole vector; 0, 1 and 2 stand for x, y and z.
TweenHandle Vector(Transform& transform, TransformChannel channel, int axis, const glm::vec3& end,
                   float duration) {
    return Made([&](TweenSystem& system) {
        return system.MakeVectorTween(transform.Owner(), channel, axis, end, duration);
    });
}

// The axis indexes the vector, so it must be 0, 1 or 2; the -1 that Vector accepts is not allowed
// here. For axis 1 and value 5 the end is (0, 5, 0), and the axis passed along marks y as the
// component that counts.
TweenHandle Axis(Transform& transform, TransformChannel channel, int axis, float value, float duration) {
    glm::vec3 end(0.0F);
    end[axis] = value;
    return Vector(transform, channel, axis, end, duration);
}

TweenHandle Rotation(Transform& transform, TransformChannel channel, const glm::vec3& degrees, float duration,
                     RotateMode mode) {
    // The system takes the mode before the duration, the reverse of this helper's own order.
    return Made([&](TweenSystem& system) {
        return system.MakeRotationTween(transform.Owner(), channel, degrees, mode, duration);
    });
}

TweenHandle Quaternion(Transform& transform, TransformChannel channel, const glm::quat& rotation,
                       float duration) {
    return Made([&](TweenSystem& system) {
        return system.MakeQuaternionTween(transform.Owner(), channel, rotation, duration);
    });
}

TweenHandle Punch(Transform& transform, TransformChannel channel, const glm::vec3& punch, float duration,
                  int vibrato, float elasticity) {
    return Made([&](TweenSystem& system) {
        return system.MakePunch(transform.Owner(), channel, punch, duration, vibrato, elasticity);
    });
}

TweenHandle Shake(Transform& transform, TransformChannel channel, float duration, const glm::vec3& strength,
                  int vibrato, float randomness, bool fadeOut) {
    // Strength and duration change places here: the shake calls take the duration first, the
    // system takes the strength first.
    return Made([&](TweenSystem& system) {
        return system.MakeShake(transform.Owner(), channel, strength, duration, vibrato, randomness, fadeOut);
    });
}

TweenHandle JumpTo(Transform& transform, TransformChannel channel, const glm::vec3& end, float power,
                   int jumps, float duration) {
    return Made([&](TweenSystem& system) {
        return system.MakeJump(transform.Owner(), channel, end, power, jumps, duration);
    });
}

} // namespace

// The typed To templates end up here, with their value packed into a vec4 and kind naming its real
// type. The getter and setter are moved inside the lambda, so they are left untouched when there
// is no system.
TweenHandle Tween::MakeValue(ValueKind kind, ValueGetter&& getter, ValueSetter&& setter, const glm::vec4& end,
                             float duration) {
    return Made([&](TweenSystem& system) {
        return system.MakeValueTween(kind, std::move(getter), std::move(setter), end, duration);
    });
}

// Receives the callback already wrapped as a TweenCallback by the DelayedCall template, which
// keeps the system out of the header.
TweenHandle Tween::MakeDelayedCall(float seconds, TweenCallback&& callback, bool realTime) {
    return Made(
        [&](TweenSystem& system) { return system.MakeDelayedCall(seconds, std::move(callback), realTime); });
}

// Uses the Position channel, while LocalMove uses LocalPosition; that choice is the whole
// difference between the two families of moves.
TweenHandle Tween::Move(Transform& transform, const glm::vec3& position, float duration) {
    return Vector(transform, TransformChannel::Position, -1, position, duration);
}

TweenHandle Tween::MoveX(Transform& transform, float x, float duration) {
    return Axis(transform, TransformChannel::Position, 0, x, duration);
}

TweenHandle Tween::MoveY(Transform& transform, float y, float duration) {
    return Axis(transform, TransformChannel::Position, 1, y, duration);
}

TweenHandle Tween::MoveZ(Transform& transform, float z, float duration) {
    return Axis(transform, TransformChannel::Position, 2, z, duration);
}

TweenHandle Tween::LocalMove(Transform& transform, const glm::vec3& localPosition, float duration) {
    return Vector(transform, TransformChannel::LocalPosition, -1, localPosition, duration);
}

TweenHandle Tween::LocalMoveX(Transform& transform, float x, float duration) {
    return Axis(transform, TransformChannel::LocalPosition, 0, x, duration);
}

TweenHandle Tween::LocalMoveY(Transform& transform, float y, float duration) {
    return Axis(transform, TransformChannel::LocalPosition, 1, y, duration);
}

TweenHandle Tween::LocalMoveZ(Transform& transform, float z, float duration) {
    return Axis(transform, TransformChannel::LocalPosition, 2, z, duration);
}

TweenHandle Tween::Scale(Transform& transform, const glm::vec3& scale, float duration) {
    return Vector(transform, TransformChannel::Scale, -1, scale, duration);
}

// Spreads the number over all three axes, so 2 becomes (2, 2, 2), and lets the vector overload do
// the rest.
TweenHandle Tween::Scale(Transform& transform, float uniformScale, float duration) {
    return Scale(transform, glm::vec3(uniformScale), duration);
}

TweenHandle Tween::ScaleX(Transform& transform, float x, float duration) {
    return Axis(transform, TransformChannel::Scale, 0, x, duration);
}

TweenHandle Tween::ScaleY(Transform& transform, float y, float duration) {
    return Axis(transform, TransformChannel::Scale, 1, y, duration);
}

TweenHandle Tween::ScaleZ(Transform& transform, float z, float duration) {
    return Axis(transform, TransformChannel::Scale, 2, z, duration);
}

TweenHandle Tween::Rotate(Transform& transform, const glm::vec3& degrees, float duration, RotateMode mode) {
    return Rotation(transform, TransformChannel::Rotation, degrees, duration, mode);
}

TweenHandle Tween::LocalRotate(Transform& transform, const glm::vec3& degrees, float duration,
                               RotateMode mode) {
    return Rotation(transform, TransformChannel::LocalRotation, degrees, duration, mode);
}

// The target is already a quaternion, so no RotateMode is needed to say how angles are to be read.
TweenHandle Tween::RotateQuaternion(Transform& transform, const glm::quat& rotation, float duration) {
    return Quaternion(transform, TransformChannel::Rotation, rotation, duration);
}

TweenHandle Tween::LocalRotateQuaternion(Transform& transform, const glm::quat& rotation, float duration) {
    return Quaternion(transform, TransformChannel::LocalRotation, rotation, duration);
}

// Works on the local position although the name does not say so. A tween made by LocalMove on the
// same transform writes to the same channel.
TweenHandle Tween::PunchPosition(Transform& transform, const glm::vec3& punch, float duration, int vibrato,
                                 float elasticity) {
    return Punch(transform, TransformChannel::LocalPosition, punch, duration, vibrato, elasticity);
}

TweenHandle Tween::PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato,
                              float elasticity) {
    return Punch(transform, TransformChannel::Scale, punch, duration, vibrato, elasticity);
}

// The punch is an offset in degrees on the local rotation, not a rotation to end at.
TweenHandle Tween::PunchRotation(Transform& transform, const glm::vec3& punch, float duration, int vibrato,
                                 float elasticity) {
    return Punch(transform, TransformChannel::LocalRotation, punch, duration, vibrato, elasticity);
}

// Like the punches, the position and rotation shakes use the local channels.
TweenHandle Tween::ShakePosition(Transform& transform, float duration, const glm::vec3& strength, int vibrato,
                                 float randomness, bool fadeOut) {
    return Shake(transform, TransformChannel::LocalPosition, duration, strength, vibrato, randomness,
                 fadeOut);
}

TweenHandle Tween::ShakeRotation(Transform& transform, float duration, const glm::vec3& strength, int vibrato,
                                 float randomness, bool fadeOut) {
    return Shake(transform, TransformChannel::LocalRotation, duration, strength, vibrato, randomness,
                 fadeOut);
}

TweenHandle Tween::ShakeScale(Transform& transform, float duration, const glm::vec3& strength, int vibrato,
                              float randomness, bool fadeOut) {
    return Shake(transform, TransformChannel::Scale, duration, strength, vibrato, randomness, fadeOut);
}

// The end position is in world space here and in the parent's space for LocalJump; both share
// JumpTo.
TweenHandle Tween::Jump(Transform& transform, const glm::vec3& position, float jumpPower, int jumps,
                        float duration) {
    return JumpTo(transform, TransformChannel::Position, position, jumpPower, jumps, duration);
}

TweenHandle Tween::LocalJump(Transform& transform, const glm::vec3& localPosition, float jumpPower, int jumps,
                             float duration) {
    return JumpTo(transform, TransformChannel::LocalPosition, localPosition, jumpPower, jumps, duration);
}

// Cannot go through Made, which returns a TweenHandle, so it repeats the same check for a
// SequenceHandle.
SequenceHandle Tween::Sequence() {
    TweenSystem* system = System();
    return system ? SequenceHandle(system->MakeSequence()) : SequenceHandle();
}

// Having no system means there is nothing to kill, so the count is 0 and no error is logged.
int Tween::KillAll(bool complete) {
    TweenSystem* system = TweenSystem::TryCurrent();
    return system ? system->KillAll(complete) : 0;
}

// Hands over the object's id, which the system compares with targets and links; the object itself
// is not passed on.
int Tween::Kill(const Object& targetOrLink, bool complete) {
    TweenSystem* system = TweenSystem::TryCurrent();
    return system ? system->KillTweensOf(targetOrLink.Id(), complete) : 0;
}

// Transform tweens are created for the owner, so the owner's id is the one to search for. The cast
// selects the Object overload explicitly.
int Tween::Kill(const Transform& transform, bool complete) {
    return Kill(static_cast<const Object&>(transform.Owner()), complete);
}

bool Tween::IsTweening(const Object& targetOrLink) {
    const TweenSystem* system = TweenSystem::TryCurrent();
    // Without a system the && stops early and the answer is false.
    return system && system->IsTweening(targetOrLink.Id());
}

// Asks about the owner, as Kill does, so tweens on any channel of this transform count, and so do
// others that target or link to the same scene object.
bool Tween::IsTweening(const Transform& transform) {
    return IsTweening(static_cast<const Object&>(transform.Owner()));
}

// Returns 0 both when there is no system and when the system reports that it paused nothing; the
// caller cannot tell the two apart.
int Tween::PauseAll() {
    TweenSystem* system = TweenSystem::TryCurrent();
    return system ? system->PauseAll() : 0;
}

int Tween::PlayAll() {
    TweenSystem* system = TweenSystem::TryCurrent();
    return system ? system->PlayAll() : 0;
}

int Tween::ActiveCount() {
    const TweenSystem* system = TweenSystem::TryCurrent();
    return system ? system->ActiveCount() : 0;
}

} // namespace engine
