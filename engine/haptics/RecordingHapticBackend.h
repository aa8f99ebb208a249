#pragma once

#include "engine/haptics/HapticBackend.h"

#include <cstddef>
#include <deque>

namespace engine {

struct PlayedHaptic {
    HapticPreset preset = HapticPreset::SoftImpact;
    double time = 0.0;
};

// Plays nothing and remembers what was played: headless runs, tests, and machines without a device.
class RecordingHapticBackend final : public HapticBackend {
public:
    // Older records are dropped beyond this many, so that long runs stay bounded.
    static constexpr std::size_t kRecordLimit = 1024;

    const char* Name() const override { return "recording"; }
    void Play(HapticPreset preset, const HapticPattern& pattern, double gameTime) override;

    // Oldest first.
    const std::deque<PlayedHaptic>& played() const { return played_; }
    std::size_t Count(HapticPreset preset) const;
    std::size_t totalPlays() const { return totalPlays_; }
    void Clear() { played_.clear(); }

private:
    std::deque<PlayedHaptic> played_;
    std::size_t totalPlays_ = 0;
};

} // namespace engine
