#pragma once

#include "airside/effects/Axes.h"
#include "engine/camera/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

#include <glm/vec3.hpp>

// Bobs its object between where it was created and a point valuePositionY along one local axis, each
// leg taking timeAnimation seconds along the curve. The first two legs wait a small random delay, so
// that neighbouring decorations do not bob in step.
class UpDownAnimation : public engine::Component {
public:
    static constexpr float kMaximumDelaySeconds = 0.3F;

    glm::vec3 _toThis{0.0F};
    float timeAnimation = 0.5F;
    engine::AnimationCurve curve;
    float valuePositionY = 0.0F;
    Axes axes = Axes::x;
    float delay = 0.0F;
    glm::vec3 startPos{0.0F};

    void AnimationAgain();

protected:
    void Awake() override;
    void OnEnable() override { AnimationAgain(); }
    void OnDisable() override { StopAllRoutines(); }

private:
    engine::Routine MoveTo(glm::vec3 goal, float wait, float seconds, engine::AnimationCurve legCurve);
};
