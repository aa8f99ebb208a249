/*
 * Awake records the resting local position, and Start builds an endless two-part sequence around
 * its y. Append begins the next part, while Join runs the scale change alongside the move.
 */
#include "airside/effects/ShakeLoop.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void ShakeLoop::Awake() {
    startPos = transform().localPosition();
}

void ShakeLoop::Start() {
    // With distance 0.05 the x scale starts at 1.05, falls to 1 on the way up and is back at 1.05
    // at the bottom, so the loop repeats without a jump.
    const float wide = 1.0F + distance;
    transform().SetLocalScale({wide, 1.0F, 1.0F});
    sequence = engine::Tween::Sequence()
                   .Append(engine::Tween::LocalMoveY(transform(), startPos.y + distance, duration))
                   .Join(engine::Tween::ScaleX(transform(), 1.0F, duration))
                   .Append(engine::Tween::LocalMoveY(transform(), startPos.y, duration))
                   .Join(engine::Tween::ScaleX(transform(), wide, duration))
                   .SetLoops(-1)
                   .SetLink(*this);
}
