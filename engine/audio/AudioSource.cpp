/*
 * Turns a scene component's fields into voice settings and forwards its play, stop and query calls
 * to the world's AudioSystem. Enabling signs the source in, so that its settings reach the voices
 * every frame; disabling silences it and signs it out. Play and PlayOneShot are refused with a
 * warning while the source is disabled. In a world without an AudioSystem the calls do nothing and
 * the queries report silence.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kMaxPitch = 3.0F;

} // namespace

float DistanceGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance) {
    // Both limits are raised to at least 0.0001, so the logarithmic division has no zero divisor.
    // With limits 1 and 500, a distance of 10 gives 0.1, and 1000 gives 1 / 500 = 0.002.
    const float nearest = std::max(minDistance, 1e-4F);
    const float farthest = std::max(maxDistance, nearest);
    if (distance <= nearest) {
        return 1.0F;
    }
    if (mode == AudioRolloffMode::Linear) {
        // With equal limits the fade below would divide by zero.
        if (farthest <= nearest) {
            return 0.0F;
        }
        return std::clamp((farthest - distance) / (farthest - nearest), 0.0F, 1.0F);
    }
    return nearest / std::min(distance, farthest);
}

VoiceSettings AudioSource::VoiceSettingsFor(const std::optional<glm::vec3>& listenerPosition) const {
    const float blend = std::clamp(spatialBlend, 0.0F, 1.0F);
    float distanceGain = 1.0F;
    if (listenerPosition && blend > 0.0F) {
        const float distance = glm::distance(transform().position(), *listenerPosition);
        distanceGain = DistanceGain(rolloffMode, distance, minDistance, maxDistance);
    }
    VoiceSettings settings;
    // Blend 0.5 with distance gain 0.2 leaves 0.5 + 0.1 = 0.6 of the volume.
    settings.gain = std::clamp(volume, 0.0F, 1.0F) * ((1.0F - blend) + blend * distanceGain);
    settings.pitch = std::clamp(pitch, 0.0F, kMaxPitch);
    settings.loop = loop;
    settings.muted = mute;
    return settings;
}

AudioSystem* AudioSource::System() const {
    return world().GetSystem<AudioSystem>();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + sceneObject().Path() + "' cannot play while it is disabled.");
        return;
    }
    if (AudioSystem* system = System(); system && clip) {
        system->Play(*this);
    }
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + sceneObject().Path() + "' cannot play while it is disabled.");
        return;
    }
    if (AudioSystem* system = System(); system && oneShot) {
        system->PlayOneShot(*this, *oneShot, std::max(volumeScale, 0.0F));
    }
}

void AudioSource::Stop() {
    if (AudioSystem* system = System()) {
        system->Stop(*this);
    }
}

bool AudioSource::isPlaying() const {
    const AudioSystem* system = System();
    return system && system->IsPlaying(*this);
}

float AudioSource::time() const {
    const AudioSystem* system = System();
    return system ? static_cast<float>(system->PlaybackTime(*this).value_or(0.0)) : 0.0F;
}

void AudioSource::OnEnable() {
    if (AudioSystem* system = System()) {
        system->AddSource(*this);
        if (playOnAwake && clip) {
            system->Play(*this);
        }
    }
}

void AudioSource::OnDisable() {
    if (AudioSystem* system = System()) {
        // Stops before signing out, because Render no longer updates the voices of a removed
        // source.
        system->Stop(*this);
        system->RemoveSource(*this);
    }
}

} // namespace engine
