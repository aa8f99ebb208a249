/*
 * Maps each preset to a fixed rumble pattern and a printable name, so that backends need no
 * strengths of their own.
 */
#include "engine/haptics/HapticPreset.h"

namespace engine {

HapticPattern PatternOf(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::LightImpact:
        return {0.15F, 0.45F, 0.020F};
    case HapticPreset::MediumImpact:
        return {0.40F, 0.60F, 0.030F};
    case HapticPreset::HeavyImpact:
        return {0.80F, 0.80F, 0.045F};
    // The sharpest and shortest: 0.90 on the crisp motor against 0.10 on the dull one, for 15 ms.
    case HapticPreset::RigidImpact:
        return {0.10F, 0.90F, 0.015F};
    case HapticPreset::SoftImpact:
        // Cushioned: mostly the dull motor, a little longer, nothing sharp.
        return {0.45F, 0.10F, 0.040F};
    }
    // Reached for a number cast to the enum that matches no preset; both strengths and the
    // duration are then zero.
    return {};
}

std::string_view NameOf(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::LightImpact:
        return "LightImpact";
    case HapticPreset::MediumImpact:
        return "MediumImpact";
    case HapticPreset::HeavyImpact:
        return "HeavyImpact";
    case HapticPreset::RigidImpact:
        return "RigidImpact";
    case HapticPreset::SoftImpact:
        return "SoftImpact";
    }
    return "Unknown";
}

} // namespace engine
