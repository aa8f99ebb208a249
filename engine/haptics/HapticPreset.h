#pragma once

#include <string_view>

namespace engine {

// The impact feedbacks a phone offers. The game uses SoftImpact for taps.
enum class HapticPreset { LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

// A preset as rumble: the strengths (0..1) of the low-frequency (heavy, dull) and the high-frequency
// (light, crisp) motor, and how long they run.
struct HapticPattern {
    float lowFrequency = 0.0F;
    float highFrequency = 0.0F;
    float seconds = 0.0F;
};

HapticPattern PatternOf(HapticPreset preset);
std::string_view NameOf(HapticPreset preset);

} // namespace engine
