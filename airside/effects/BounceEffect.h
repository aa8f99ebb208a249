#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

#include <glm/vec3.hpp>

// A quick squash-and-stretch on the local y scale: up by bounceMultiplier, then back with a little
// overshoot. Played once per call.
class BounceEffect : public engine::Component {
public:
    float bounceMultiplier = 1.1F;
    float bounceDurationUp = 0.0875F;
    float bounceDurationDown = 0.1F;
    engine::SequenceHandle bounceTween;
    glm::vec3 originalScale{1.0F};
    bool isInitialized = false;

    // Remembers the rest state the bounce returns to.
    virtual void Initialize();
    virtual void PlayBounceEffect();

protected:
    // The two legs of the bounce, from the rest value y to y * bounceMultiplier and back.
    engine::SequenceHandle Bounce(engine::TweenHandle up, engine::TweenHandle down);
};
