/*
 * Turns a time fraction into an eased fraction with the curves of the tweeny library, and converts
 * eases to and from their names. EvaluateEase settles the two ends itself and leaves the rest to
 * Curve. Both name functions rest on one table whose order must match the enum.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cstdint>
#include <tweeny/easing.h>

namespace engine {
namespace {

using Curves = tweeny::easing;

// Runs each curve from 0 to 1, so the result is the eased fraction itself. The switch has no
// default label, which lets a compiler with switch warnings enabled report an ease that lacks a
// case.
float Curve(Ease ease, float t) {
    switch (ease) {
    case Ease::Unset:
        // Goes one level deeper with OutQuad, so Unset at t = 0.5 gives 0.75. kDefaultEase must
        // not be Unset itself, or this would recurse without end.
        return Curve(kDefaultEase, t);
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
    // Reached when the value matches no enumerator, for example after a cast from a number; the
    // result is then linear.
    return t;
}

// Indexed by the enum's numeric value: entry 0 is "Unset" and entry 6 is "OutQuad". A new ease
// needs its name at the same position. One name too few still compiles and leaves the last entry
// empty.
constexpr std::array<std::string_view, kEaseCount> kNames{
    "Unset",     "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",
    "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart",
    "InQuint",   "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",
    "OutCirc",   "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",
    "InOutBack", "InBounce",  "OutBounce",  "InOutBounce"};

} // namespace

// Times outside the range are clamped as well: -0.2 gives 0 and 1.3 gives 1.
float EvaluateEase(Ease ease, float t) {
    // The exponential curves miss their ends by 2^-10 and the elastic ones snap near 1; pinning the ends
    // makes every tween start and land exactly on its values.
    if (t <= 0.0F) {
        return 0.0F;
    }
    if (t >= 1.0F) {
        return 1.0F;
    }
    return Curve(ease, t);
}

std::string_view EaseName(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    // A value beyond the table gives an empty name instead of a read past its end.
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

// Compares exactly, including case, so "outback" finds nothing. "Unset" is a valid name and
// returns Ease::Unset, which is different from no result.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<Ease>(i);
        }
    }
    return std::nullopt;
}

} // namespace engine
