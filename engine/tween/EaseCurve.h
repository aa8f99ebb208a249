#pragma once

#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

// The curves themselves, inline so that the tween loop steps them without a call. Only the tween
// system's sources include this.
namespace engine::tweening {

using Curves = tweeny::easing;

static_assert(kDefaultEase == Ease::OutQuad, "Unset shares the default curve's case");

// Inlined even into the long tween loop, where a call per tween would cost as much as the curve.
[[gnu::always_inline]] inline float Curve(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return Curves::linear.run(t, 0.0F, 1.0F);
    case Ease::InSine:
        return Curves::sinusoidalIn.run(t, 0.0F, 1.0F);
    case Ease::OutSine:
        return Curves::sinusoidalOut.run(t, 0.0F, 1.0F);
    case Ease::InOutSine:
        return Curves::sinusoidalInOut.run(t, 0.0F, 1.0F);
    case Ease::InQuad:
        return Curves::quadraticIn.run(t, 0.0F, 1.0F);
    case Ease::Unset: // the default curve
    case Ease::OutQuad:
        return Curves::quadraticOut.run(t, 0.0F, 1.0F);
    case Ease::InOutQuad:
        return Curves::quadraticInOut.run(t, 0.0F, 1.0F);
    case Ease::InCubic:
        return Curves::cubicIn.run(t, 0.0F, 1.0F);
    case Ease::OutCubic:
        return Curves::cubicOut.run(t, 0.0F, 1.0F);
    case Ease::InOutCubic:
        return Curves::cubicInOut.run(t, 0.0F, 1.0F);
    case Ease::InQuart:
        return Curves::quarticIn.run(t, 0.0F, 1.0F);
    case Ease::OutQuart:
        return Curves::quarticOut.run(t, 0.0F, 1.0F);
    case Ease::InOutQuart:
        return Curves::quarticInOut.run(t, 0.0F, 1.0F);
    case Ease::InQuint:
        return Curves::quinticIn.run(t, 0.0F, 1.0F);
    case Ease::OutQuint:
        return Curves::quinticOut.run(t, 0.0F, 1.0F);
    case Ease::InOutQuint:
        return Curves::quinticInOut.run(t, 0.0F, 1.0F);
    case Ease::InExpo:
        return Curves::exponentialIn.run(t, 0.0F, 1.0F);
    case Ease::OutExpo:
        return Curves::exponentialOut.run(t, 0.0F, 1.0F);
    case Ease::InOutExpo:
        return Curves::exponentialInOut.run(t, 0.0F, 1.0F);
    case Ease::InCirc:
        return Curves::circularIn.run(t, 0.0F, 1.0F);
    case Ease::OutCirc:
        return Curves::circularOut.run(t, 0.0F, 1.0F);
    case Ease::InOutCirc:
        return Curves::circularInOut.run(t, 0.0F, 1.0F);
    case Ease::InElastic:
        return Curves::elasticIn.run(t, 0.0F, 1.0F);
    case Ease::OutElastic:
        return Curves::elasticOut.run(t, 0.0F, 1.0F);
    case Ease::InOutElastic:
        return Curves::elasticInOut.run(t, 0.0F, 1.0F);
    case Ease::InBack:
        return Curves::backIn.run(t, 0.0F, 1.0F);
    case Ease::OutBack:
        return Curves::backOut.run(t, 0.0F, 1.0F);
    case Ease::InOutBack:
        return Curves::backInOut.run(t, 0.0F, 1.0F);
    case Ease::InBounce:
        return Curves::bounceIn.run(t, 0.0F, 1.0F);
    case Ease::OutBounce:
        return Curves::bounceOut.run(t, 0.0F, 1.0F);
    case Ease::InOutBounce:
        return Curves::bounceInOut.run(t, 0.0F, 1.0F);
    }
    return t;
}

// The exponential curves miss their ends by 2^-10 and the elastic ones snap near 1; pinning the ends
// makes every tween start and land exactly on its values.
[[gnu::always_inline]] inline float Eased(Ease ease, float t) {
    if (t <= 0.0F) {
        return 0.0F;
    }
    if (t >= 1.0F) {
        return 1.0F;
    }
    // Most tweens keep the default curve; it skips the table.
    if (ease == kDefaultEase) {
        return Curves::quadraticOut.run(t, 0.0F, 1.0F);
    }
    return Curve(ease, t);
}

} // namespace engine::tweening
