#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

// A propeller spinning about its local z axis: it spins up from standstill over 3 s into a steady loop,
// and down again over 3 s.
class Propeller : public engine::Component {
public:
    static constexpr float kLoopSeconds = 0.2F;
    static constexpr float kSpinSeconds = 3.0F;
    static constexpr float kSpinDegrees = 1800.0F;

    engine::TweenHandle rotateLoopTween;
    engine::TweenHandle rotateStartTween;
    engine::TweenHandle rotateStopTween;
    bool isRotating = false;

    // One full turn every seconds, forever.
    void Rotate(float seconds);
    void StartRotate(bool immediate);
    void StopRotate();
    // Counts as rotating without changing the spin.
    void SlowRotate() { isRotating = true; }
    void KillAllTweens();

private:
    engine::TweenHandle SpinTo(float zDegrees, float seconds);
};
