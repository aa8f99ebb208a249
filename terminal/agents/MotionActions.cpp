/*
 * Moves and turns graph agents, mostly with tweens. Each tween action's OnStart first calls
 * NewRun, which silences callbacks left from earlier runs, and then builds a tween whose
 * completion ends the action with success. Actions aimed at a scene object fail at once when it is
 * missing. RotateAround uses no tween: it shifts its owner a little each frame and does not end
 * itself.
 */
#include "terminal/agents/MotionActions.h"

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "framework/util/ExtensionMethods.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace {

// Lengths below this count as zero, both for a direction too short to normalize and for the cross
// product of two parallel vectors.
constexpr float kShortest = 1e-6F;

} // namespace

glm::quat TweenAction::LookRotation(const glm::vec3& direction, const glm::vec3& up, const glm::quat& from) {
    const float length = glm::length(direction);
    if (length < kShortest) {
        return from;
    }
    const glm::vec3 forward = direction / length;
    // Looking straight along up leaves no way to tell up; any perpendicular serves.
    const bool alongUp = glm::length(glm::cross(forward, up)) < kShortest;
    // These are the up vectors of an agent facing +Z that has tilted straight up (-Z) or straight
    // down (+Z).
    const glm::vec3 usedUp = alongUp ? glm::vec3(0.0F, 0.0F, forward.y > 0.0F ? -1.0F : 1.0F) : up;
    return glm::quatLookAtLH(forward, usedUp);
}

engine::TweenHandle TweenAction::TurnTo(const glm::quat& rotation, float seconds) {
    engine::TweenHandle turn =
        engine::Tween::RotateQuaternion(agentTransform(), rotation, seconds).SetLink(agent());
    return SucceedOnComplete(turn);
}

void DOMove::OnStart() {
    NewRun();
    const engine::SceneObject* goal = target.value().Get();
    if (!goal) {
        EndAction(false);
        return;
    }
    engine::SequenceHandle move = ExtensionMethods::MoveTo(agentTransform(), goal->transform(), kSeconds);
    SucceedOnComplete(move);
}

void DOMoveAndRotate::OnStart() {
    NewRun();
    const engine::SceneObject* goal = target.value().Get();
    if (!goal) {
        EndAction(false);
        return;
    }
    engine::SequenceHandle sequence =
        engine::Tween::Sequence()
            .Append(ExtensionMethods::MoveTo(agentTransform(), goal->transform(), kSeconds))
            .Append(ExtensionMethods::RotateTo(agentTransform(), goal->transform(), kSeconds))
            .SetLink(agent());
    SucceedOnComplete(sequence);
}

void FaceDirection::OnStart() {
    NewRun();
    const engine::SceneObject* goal = target.value().Get();
    if (!goal) {
        EndAction(false);
        return;
    }
    const engine::Transform& facing = goal->transform();
    // The handle is kept so that OnStop and OnPause can kill the turn.
    rotateTween =
        TurnTo(LookRotation(facing.forward(), facing.up(), agentTransform().rotation()), time.value());
}

void FaceDirectionVector3::OnStart() {
    NewRun();
    rotateTween =
        TurnTo(LookRotation(target.value(), engine::kUp, agentTransform().rotation()), time.value());
}

void DOLookAt::OnStart() {
    NewRun();
    const glm::vec3 direction = vector.value() - agentTransform().position();
    TurnTo(LookRotation(direction, engine::kUp, agentTransform().rotation()), time.value());
}

void DOLookAtXZ::OnStart() {
    NewRun();
    const glm::vec3 own = agentTransform().position();
    // Borrowing the owner's height leaves no vertical part in the direction, so the owner does not
    // tilt. A point straight above or below gives a zero direction, and the present rotation is
    // kept.
    const glm::vec3 level{vector.value().x, own.y, vector.value().z};
    TurnTo(LookRotation(level - own, engine::kUp, agentTransform().rotation()), time.value());
}

void DODirection::OnStart() {
    NewRun();
    TurnTo(LookRotation(vector.value(), engine::kUp, agentTransform().rotation()), time.value());
}

void RotateAround::OnUpdate() {
    // At 90 degrees per second, a frame of 0.02 seconds turns by 1.8 degrees.
    const glm::quat turn =
        glm::angleAxis(glm::radians(speed.value() * world().time().deltaTime()), engine::kUp);
    engine::Transform& body = agentTransform();
    const glm::vec3 pivot = vector.value();
    // Turning the offset keeps the distance to the pivot, and the same turn on the rotation keeps
    // the same side towards it.
    body.SetPosition(pivot + turn * (body.position() - pivot));
    body.SetRotation(turn * body.rotation());
}
