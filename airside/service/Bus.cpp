/*
 * Start looks up the follower among the parents and the rotators among the children; from then on
 * Update reads the follower each frame to drive the tires and the rocking. StartShaking and
 * StopShaking switch the rocking as a whole, while Update pauses and resumes it with the movement.
 */
#include "airside/service/Bus.h"

#include "airside/effects/Rotator.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/tween/Tween.h"

void Bus::Start() {
    splineFollower = sceneObject().GetComponentInParent<engine::SplineFollower>();
    std::vector<Rotator*> found;
    sceneObject().GetComponentsInChildren(found);
    tires.assign(found.begin(), found.end());
    transform().SetLocalPosition(transform().localPosition() + localOffset);
}

void Bus::Update() {
    const engine::SplineFollower* follower = splineFollower.Get();
    if (!follower) {
        return;
    }
    const bool moving = IsMoving(*follower);
    TurnTires(moving, follower->speed());
    if (isShaking) {
        KeepRockingWhileMoving(moving);
    }
}

bool Bus::IsMoving(const engine::SplineFollower& follower) const {
    return follower.enabled() && follower.follow();
}

void Bus::TurnTires(bool moving, float speed) {
    for (const engine::Ref<Rotator>& ref : tires) {
        if (Rotator* tire = ref.Get()) {
            tire->SetEnabled(moving);
            // The factor is negative: a speed of 4 gives -200, and a vehicle reversing at -4 gives
            // 200, so its tires turn the other way.
            tire->speed = speed * kTireDegreesPerSpeed;
        }
    }
}

void Bus::KeepRockingWhileMoving(bool moving) {
    if (moving && !seq.IsPlaying()) {
        seq.Play();
    } else if (!moving && seq.IsPlaying()) {
        seq.Pause();
    }
}

void Bus::StartShaking() {
    isShaking = true;
    seq.Kill();
    // The two turns are relative and cancel out, -10 then +10 degrees in 0.3 s, so the endless
    // loop does not drift.
    seq = engine::Tween::Sequence()
              .Append(engine::Tween::LocalRotate(transform(), {0.0F, 0.0F, -kRockDegrees}, kRockSeconds,
                                                 engine::RotateMode::LocalAxisAdd))
              .Append(engine::Tween::LocalRotate(transform(), {0.0F, 0.0F, kRockDegrees}, kRockSeconds,
                                                 engine::RotateMode::LocalAxisAdd))
              .SetLoops(-1)
              .SetLink(*this);
}

void Bus::StopShaking() {
    // The loop may be anywhere in its swing; it is killed first so that it does not fight the turn
    // back to rest.
    seq.Kill();
    engine::Tween::LocalRotate(transform(), initialLocalEuler, kRockSeconds).SetLink(*this);
    isShaking = false;
}
