/*
 * Plays a two-leg y scale sequence around a rest scale that is captured once, on first use if not
 * before.
 */
#include "airside/effects/BounceEffect.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void BounceEffect::Initialize() {
    originalScale = transform().localScale();
    isInitialized = true;
}

void BounceEffect::PlayBounceEffect() {
    if (!isInitialized) {
        Initialize();
    }
    // Stops the old sequence from competing for the scale. The stored rest value prevents
    // build-up: 2 peaks at 2.2 however often it is interrupted.
    bounceTween.Kill();
    bounceTween =
        Bounce(engine::Tween::ScaleY(transform(), originalScale.y * bounceMultiplier, bounceDurationUp),
               engine::Tween::ScaleY(transform(), originalScale.y, bounceDurationDown));
}

engine::SequenceHandle BounceEffect::Bounce(engine::TweenHandle up, engine::TweenHandle down) {
    return engine::Tween::Sequence()
        .Append(up.SetEase(engine::Ease::OutQuad))
        .Append(down.SetEase(engine::Ease::OutBack))
        .SetLink(*this);
}
