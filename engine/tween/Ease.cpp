/*
 * Gives run-time access to the easing curves and converts between a curve and its name through one
 * table indexed by the enum's value.
 */
#include "engine/tween/Ease.h"

#include "engine/tween/EaseCurve.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

// Must follow the enum's order exactly, since position is the only link between them.
constexpr std::array<std::string_view, kEaseCount> kNames{
    "Unset",     "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",
    "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart",
    "InQuint",   "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",
    "OutCirc",   "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",
    "InOutBack", "InBounce",  "OutBounce",  "InOutBounce"};

} // namespace

float EvaluateEase(Ease ease, float t) {
    return tweening::Eased(ease, t);
}

// A value outside the enum yields an empty view.
std::string_view EaseName(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

// Matches the whole name, case included: "OutQuad" is found at index 6, "outquad" not at all.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<Ease>(i);
        }
    }
    return std::nullopt;
}

} // namespace engine
