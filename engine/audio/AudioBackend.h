#pragma once

#include "engine/audio/AudioMixer.h"

#include <mutex>
#include <span>
#include <string>

namespace engine {

// A sound that started: what the silent backend records for tests and run reports.
struct PlayedSound {
    std::string clip;
    // Game seconds when it was asked to play.
    double time = 0.0;
    // Seconds of output mixed before it started.
    double streamTime = 0.0;
    // The source's volume times the one-shot's scale, before distance.
    float volume = 1.0F;
    bool loop = false;
    bool muted = false;
    bool oneShot = false;
};

// Exclusive use of the mixer while the device may be mixing on its own thread.
class MixerAccess {
public:
    MixerAccess(std::mutex& mutex, AudioMixer& mixer) : lock_(mutex), mixer_(mixer) {}
    AudioMixer* operator->() const { return &mixer_; }
    AudioMixer& operator*() const { return mixer_; }

private:
    std::unique_lock<std::mutex> lock_;
    AudioMixer& mixer_;
};

// Where mixed sound goes. The backend owns the voices; the audio system changes them through Access().
class AudioBackend {
public:
    AudioBackend(int sampleRate, int channels) : mixer_(sampleRate, channels) {}
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;
    virtual ~AudioBackend() = default;

    virtual const char* Name() const = 0;
    // Once a frame after the voices were updated, with the frame's real seconds. A device mixes on its
    // own clock and ignores it.
    virtual void Advance(double realSeconds) = 0;
    virtual void NotePlayed(PlayedSound sound) { (void)sound; }
    // Seconds of output mixed so far, where the backend keeps count.
    virtual double streamTime() const { return 0.0; }

    MixerAccess Access() { return MixerAccess(mutex_, mixer_); }

protected:
    // Locks, then mixes.
    void MixInto(std::span<float> out) {
        const std::lock_guard lock(mutex_);
        mixer_.Mix(out);
    }
    // Locks, then advances the voices without mixing.
    void SkipFrames(std::size_t frameCount) {
        const std::lock_guard lock(mutex_);
        mixer_.Skip(frameCount);
    }
    // Only before mixing starts.
    void SetFormat(int sampleRate, int channels) { mixer_.SetFormat(sampleRate, channels); }

private:
    std::mutex mutex_;
    AudioMixer mixer_;
};

} // namespace engine
