/*
 * Reuses the base class's timing and sequence, but captures and moves a rest position.
 */
#include "airside/effects/BounceMove.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void BounceMove::Initialize() {
    originalPosition = transform().localPosition();
    isInitialized = true;
}

void BounceMove::PlayBounceEffect() {
    if (!isInitialized) {
        Initialize();
    }
    bounceTween.Kill();
    // The height scales with the rest y: 2 peaks at 2.2, while 0 does not move.
    bounceTween = Bounce(
        engine::Tween::LocalMoveY(transform(), originalPosition.y * bounceMultiplier, bounceDurationUp),
        engine::Tween::LocalMoveY(transform(), originalPosition.y, bounceDurationDown));
}
