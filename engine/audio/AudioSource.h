#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

#include <glm/vec3.hpp>
#include <optional>

namespace engine {

class AudioClip;
class AudioSystem;

enum class AudioRolloffMode { Logarithmic, Linear };

// Gain at a distance from the listener: 1 up to minDistance; then logarithmic falls as
// minDistance / distance and holds at its maxDistance value beyond, linear falls to 0 at maxDistance.
float DistanceGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance);

// Plays a clip from a scene object: its own clip (Play, optionally looping) and any number of
// overlapping one-shots. A muted source keeps playing silently, so unmuting resumes where playback has
// got to. A spatial source (spatialBlend 1) fades with its distance to the active listener.
class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    float volume = 1.0F;
    float pitch = 1.0F;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    // 0: heard the same everywhere; 1: fully distance-attenuated.
    float spatialBlend = 0.0F;
    float minDistance = 1.0F;
    float maxDistance = 500.0F;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

    // Starts clip from its beginning (restarting it when already playing); one-shots carry on.
    void Play();
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0F);
    // Stops the clip and every one-shot.
    void Stop();
    bool isPlaying() const;
    // Seconds into clip; 0 when it is not playing.
    float time() const;

    // What the voices get: volume and distance folded into one gain. No listener: no attenuation.
    VoiceSettings VoiceSettingsFor(const std::optional<glm::vec3>& listenerPosition) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioSystem* System() const;
};

} // namespace engine
