/*
 * Spins by tweening the local z angle. A non-immediate StartRotate runs a spin-up whose completion
 * calls Rotate for the endless loop, and StopRotate replaces either with a spin-down.
 * KillAllTweens comes before each new tween, so that two never drive the rotation together.
 */
#include "airside/effects/Propeller.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

engine::TweenHandle Propeller::SpinTo(float zDegrees, float seconds) {
    const glm::vec3 now = transform().localEulerAngles();
    // FastBeyond360 keeps whole turns: an end angle of 1800 from 0 is five turns rather than no
    // movement.
    return engine::Tween::LocalRotate(transform(), {now.x, now.y, zDegrees}, seconds,
                                      engine::RotateMode::FastBeyond360)
        .SetLink(*this);
}

void Propeller::Rotate(float seconds) {
    KillAllTweens();
    // One turn past the present angle: from 40 degrees the loop runs to 400, which looks the same
    // as 40, so each repeat joins on without a jump.
    const float turnedOnce = transform().localEulerAngles().z + 360.0F;
    rotateLoopTween = SpinTo(turnedOnce, seconds).SetEase(engine::Ease::Linear).SetLoops(-1);
}

void Propeller::StartRotate(bool immediate) {
    if (immediate) {
        isRotating = true;
        Rotate(kLoopSeconds);
        return;
    }
    if (isRotating) {
        return;
    }
    KillAllTweens();
    isRotating = true;
    const engine::Ref<Propeller> self(*this);
    rotateStartTween = SpinTo(kSpinDegrees, kSpinSeconds).SetEase(engine::Ease::InQuad).OnComplete([self] {
        if (Propeller* propeller = self.Get()) {
            propeller->Rotate(kLoopSeconds);
        }
    });
}

void Propeller::StopRotate() {
    if (!isRotating) {
        return;
    }
    KillAllTweens();
    isRotating = false;
    rotateStopTween = SpinTo(kSpinDegrees, kSpinSeconds).SetEase(engine::Ease::OutQuad);
}

void Propeller::KillAllTweens() {
    rotateLoopTween.Kill();
    rotateStartTween.Kill();
    rotateStopTween.Kill();
}
