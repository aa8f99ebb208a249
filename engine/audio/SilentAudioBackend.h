#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// No device: mixes the world's frames into a scratch buffer, so that playback advances exactly as
// with a sound card, and records what started playing. Tests use it; headless runs use it unmixed
// (voices advance, no samples are formed, the last block stays empty).
class SilentAudioBackend final : public AudioBackend {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    // Older records are dropped beyond this many, so that long headless runs stay bounded.
    static constexpr std::size_t kRecordLimit = 1024;

    enum class Mixing { On, Off };

    explicit SilentAudioBackend(Mixing mixing = Mixing::On);

    const char* Name() const override { return "silent"; }
    void Advance(double realSeconds) override;
    void NotePlayed(PlayedSound sound) override;
    double streamTime() const override { return static_cast<double>(framesMixed_) / kSampleRate; }

    // Oldest first.
    const std::deque<PlayedSound>& played() const { return played_; }
    std::size_t PlayCount(std::string_view clip) const;
    std::size_t totalPlays() const { return totalPlays_; }
    void ClearPlayed() { played_.clear(); }
    // The output of the latest Advance, interleaved.
    std::span<const float> lastBlock() const { return std::span(block_).first(blockSamples_); }
    float LastBlockPeak() const;

private:
    Mixing mixing_;
    std::deque<PlayedSound> played_;
    std::size_t totalPlays_ = 0;
    std::vector<float> block_;
    std::size_t blockSamples_ = 0;
    double pendingFrames_ = 0.0;
    std::uint64_t framesMixed_ = 0;
};

} // namespace engine
