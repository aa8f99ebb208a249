#pragma once

#include "engine/assets/Asset.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Sound as PCM: interleaved float samples in [-1, 1]. Clips are assets (found by name in the asset
// database, referred to as "@name" in scene data) and stay alive for the whole run, which is what lets
// the mixer read them from the device thread without owning them.
class AudioClip final : public Asset {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Sample frames: one sample per channel each.
    std::size_t frames() const { return frames_; }
    double length() const { return static_cast<double>(frames_) / sampleRate_; }
    std::span<const float> samples() const { return samples_; }
    float Sample(std::size_t frame, int channel) const {
        return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)];
    }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
    std::size_t frames_;
};

} // namespace engine
