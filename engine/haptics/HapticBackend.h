#pragma once

#include "engine/haptics/HapticPreset.h"

namespace engine {

// Where haptic feedback goes: a rumble device, or a record of what would have been felt.
class HapticBackend {
public:
    HapticBackend() = default;
    HapticBackend(const HapticBackend&) = delete;
    HapticBackend& operator=(const HapticBackend&) = delete;
    virtual ~HapticBackend() = default;

    virtual const char* Name() const = 0;
    // gameTime: when it was asked for, for records.
    virtual void Play(HapticPreset preset, const HapticPattern& pattern, double gameTime) = 0;
};

} // namespace engine
