#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;
class World;

// Unheard: the silent backend without mixing, for headless runs where no one listens.
enum class AudioOutput { Silent, Unheard, Device };

// Owns the audio backend and the sounds of content/sounds (synthesized when the system is made, added
// to the asset database by name). Each frame, after LateUpdate has moved the listener, it hands every
// source's volume, distance, pitch, loop and mute to its voices, then lets the backend advance.
class AudioSystem final : public FrameSystem {
public:
    AudioSystem(World& world, std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    // Device: the sound card, or the silent backend with one warning when none opens.
    static std::unique_ptr<AudioSystem> Create(World& world, AudioOutput output);
    static std::unique_ptr<AudioBackend> OpenDevice();

    const char* Name() const override { return "Audio"; }
    void Render(World& world) override;

    AudioBackend& backend() const { return *backend_; }
    template <class B>
    B* backendAs() const {
        return dynamic_cast<B*>(backend_.get());
    }

    void Play(const AudioSource& source);
    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale);
    void Stop(const AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;
    std::optional<double> PlaybackTime(const AudioSource& source) const;

    // Sources and listeners sign in while enabled.
    void AddSource(AudioSource& source);
    void RemoveSource(const AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(const AudioListener& listener);
    AudioListener* activeListener() const;

private:
    std::optional<glm::vec3> ListenerPosition() const;
    void Record(const AudioSource& source, const AudioClip& clip, float volumeScale, bool oneShot);

    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioListener>> listeners_;
};

} // namespace engine
