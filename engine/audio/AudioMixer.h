#pragma once

#include "engine/core/ObjectId.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class AudioClip;

// A source's own clip (restarted by Play) or one of its overlapping one-shots.
enum class VoiceKind : std::uint8_t { Main, OneShot };

// What a source asks of its voices each frame. gain already holds volume and distance.
struct VoiceSettings {
    float gain = 1.0F;
    float pitch = 1.0F;
    bool loop = false;
    bool muted = false;
};

// Sums the playing voices into an interleaved float buffer. Voices belong to an owner (the source's
// object id) and are addressed through it, so that a destroyed source cannot leave a dangling handle.
// The voice pool is fixed at construction: mixing and starting never allocate. Not synchronised: the
// backend guards it.
class AudioMixer {
public:
    static constexpr std::size_t kDefaultVoiceCount = 64;
    // Gain changes (mute, volume, distance) glide over this long instead of clicking.
    static constexpr double kGainGlideSeconds = 0.005;

    AudioMixer(int sampleRate, int channels, std::size_t voiceCount = kDefaultVoiceCount);

    void SetFormat(int sampleRate, int channels);
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    // Starts at the beginning of the clip at the settings' gain at once. When every voice is busy the
    // oldest one-shot gives way; false when there is none to take.
    bool Start(const AudioClip& clip, ObjectId owner, VoiceKind kind, float volumeScale,
               const VoiceSettings& settings);
    void Stop(ObjectId owner);
    void Stop(ObjectId owner, VoiceKind kind);
    // One-shots take gain, pitch and mute but never loop.
    void Apply(ObjectId owner, const VoiceSettings& settings);

    bool IsPlaying(ObjectId owner) const;
    // Seconds into the clip of the owner's main voice.
    std::optional<double> MainVoiceTime(ObjectId owner) const;
    std::size_t playingVoiceCount() const;

    // Overwrites out (whole frames of channels() samples) with the sum of the voices, clamped to
    // [-1, 1], and advances every voice, muted ones included.
    void Mix(std::span<float> out);
    // Advances every voice by frameCount frames as Mix would, without forming a sample: for output that
    // no one hears.
    void Skip(std::size_t frameCount);

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        ObjectId owner;
        VoiceKind kind = VoiceKind::Main;
        float volumeScale = 1.0F;
        VoiceSettings settings;
        float currentGain = 0.0F;
        // In clip frames; fractional because pitch and sample rate conversion step by fractions.
        double position = 0.0;
        std::uint64_t startOrder = 0;
        bool playing = false;
    };

    Voice* FreeVoice();
    float TargetGain(const Voice& voice) const;
    void MixVoice(Voice& voice, std::span<float> out, std::size_t frameCount);
    void SkipVoice(Voice& voice, std::size_t frameCount);
    bool WrapOrEnd(Voice& voice) const;

    std::vector<Voice> voices_;
    std::uint64_t nextStartOrder_ = 1;
    int sampleRate_;
    int channels_;
    float gainStep_;
};

} // namespace engine
