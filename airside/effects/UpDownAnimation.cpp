/*
 * Runs as a chain of legs: AnimationAgain chooses a goal and starts MoveTo, which moves the object
 * and at its end calls AnimationAgain for the next leg. Enabling starts the chain and disabling
 * stops it.
 */
#include "airside/effects/UpDownAnimation.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace {

constexpr float kSamePlaceSquared = 1e-10F;

glm::vec3 AxisVector(Axes axes) {
    glm::vec3 axis(0.0F);
    axis[static_cast<int>(axes)] = 1.0F;
    return axis;
}

} // namespace

void UpDownAnimation::Awake() {
    startPos = transform().localPosition();
    delay = world().random().Range(0.0F, kMaximumDelaySeconds);
}

void UpDownAnimation::AnimationAgain() {
    const glm::vec3 here = transform().localPosition();
    _toThis = here + AxisVector(axes) * valuePositionY;
    const glm::vec3 offset = here - startPos;
    // Away from the start the goal is startPos, so a chain restarted in the middle of a leg first
    // goes home.
    const bool atStart = glm::dot(offset, offset) < kSamePlaceSquared;
    StartRoutine(MoveTo(atStart ? _toThis : startPos, delay, timeAnimation, curve));
}

engine::Routine UpDownAnimation::MoveTo(glm::vec3 goal, float wait, float seconds,
                                        engine::AnimationCurve legCurve) {
    co_await engine::WaitSeconds{wait};
    const glm::vec3 from = transform().localPosition();
    float elapsed = 0.0F;
    while (elapsed < seconds) {
        elapsed += world().time().deltaTime();
        const float fraction = std::clamp(legCurve.Evaluate(elapsed / seconds), 0.0F, 1.0F);
        transform().SetLocalPosition(from + (goal - from) * fraction);
        co_await engine::WaitFrames{1};
    }
    // Flips on each finished leg, so two legs restore the sign: with 2, the leg out leaves -2 and
    // the leg back makes it 2 again for the next leg out.
    valuePositionY = -valuePositionY;
    AnimationAgain();
    // Cleared after AnimationAgain has passed the old delay on by value, which is why the second
    // leg still waits and the third does not.
    delay = 0.0F;
}
