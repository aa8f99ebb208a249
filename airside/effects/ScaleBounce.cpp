/*
 * Starts a new scale punch at each enabling, linked to this component.
 */
#include "airside/effects/ScaleBounce.h"

#include "engine/tween/Tween.h"

void ScaleBounce::OnEnable() {
    engine::Tween::PunchScale(transform(), strength, duration, 1, 1.0F).SetLink(*this);
}
