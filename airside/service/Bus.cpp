/*
 * StartShaking replaces a running sequence with a new endless one. StopShaking kills it and tweens
 * back to initialLocalEuler, because the kill can leave the body in mid-rock.
 */
#include "airside/service/Bus.h"

#include "engine/tween/Tween.h"

void Bus::StartShaking() {
    isShaking = true;
    seq.Kill();
    // LocalAxisAdd turns relative to the present rotation, so -10 followed by +10 degrees ends
    // each cycle where it began and the loop does not drift.
    seq = engine::Tween::Sequence()
              .Append(engine::Tween::LocalRotate(transform(), {0.0F, 0.0F, -kRockDegrees}, kRockSeconds,
                                                 engine::RotateMode::LocalAxisAdd))
              .Append(engine::Tween::LocalRotate(transform(), {0.0F, 0.0F, kRockDegrees}, kRockSeconds,
                                                 engine::RotateMode::LocalAxisAdd))
              .SetLoops(-1)
              .SetLink(*this);
}

void Bus::StopShaking() {
    seq.Kill();
    engine::Tween::LocalRotate(transform(), initialLocalEuler, kRockSeconds).SetLink(*this);
    isShaking = false;
}
