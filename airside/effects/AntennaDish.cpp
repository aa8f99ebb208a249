/*
 * Builds one endless sequence of two constant-speed turns at start, linked to this component.
 */
#include "airside/effects/AntennaDish.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace {

engine::TweenHandle Sweep(engine::Transform& dish, float degrees) {
    // The angle is added to the current rotation: with -90 and 90 the dish turns away and comes
    // back to where it began.
    return engine::Tween::LocalRotate(dish, {0.0F, degrees, 0.0F}, AntennaDish::kSweepSeconds,
                                      engine::RotateMode::LocalAxisAdd)
        .SetEase(engine::Ease::Linear);
}

} // namespace

void AntennaDish::Start() {
    sequence = engine::Tween::Sequence()
                   .Append(Sweep(transform(), angleRange.x))
                   .Append(Sweep(transform(), angleRange.y))
                   .SetLoops(-1)
                   .SetLink(*this);
}
