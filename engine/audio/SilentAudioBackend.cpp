#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The world clamps a frame to a third of a second; longer steps grow the scratch buffer once.
constexpr std::size_t kInitialBlockSamples =
    static_cast<std::size_t>(SilentAudioBackend::kSampleRate / 3 + 1) * SilentAudioBackend::kChannels;

// Frame steps such as 1/60 s are not exact in binary; this keeps 800 from turning into 799.
constexpr double kFrameRoundingSlack = 1e-6;

} // namespace

SilentAudioBackend::SilentAudioBackend(Mixing mixing)
    : AudioBackend(kSampleRate, kChannels), mixing_(mixing),
      block_(mixing == Mixing::On ? kInitialBlockSamples : 0) {}

void SilentAudioBackend::Advance(double realSeconds) {
    pendingFrames_ += std::max(0.0, realSeconds) * kSampleRate;
    const double frames = std::floor(pendingFrames_ + kFrameRoundingSlack);
    pendingFrames_ = std::max(0.0, pendingFrames_ - frames);
    framesMixed_ += static_cast<std::uint64_t>(frames);
    if (mixing_ == Mixing::Off) {
        SkipFrames(static_cast<std::size_t>(frames));
        return;
    }
    blockSamples_ = static_cast<std::size_t>(frames) * kChannels;
    if (block_.size() < blockSamples_) {
        block_.resize(blockSamples_);
    }
    MixInto(std::span(block_).first(blockSamples_));
}

void SilentAudioBackend::NotePlayed(PlayedSound sound) {
    sound.streamTime = streamTime();
    played_.push_back(std::move(sound));
    if (played_.size() > kRecordLimit) {
        played_.pop_front();
    }
    ++totalPlays_;
}

std::size_t SilentAudioBackend::PlayCount(std::string_view clip) const {
    return static_cast<std::size_t>(std::count_if(
        played_.begin(), played_.end(), [clip](const PlayedSound& sound) { return sound.clip == clip; }));
}

float SilentAudioBackend::LastBlockPeak() const {
    float peak = 0.0F;
    for (const float sample : lastBlock()) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

} // namespace engine
