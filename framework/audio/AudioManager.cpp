/*
 * Plays clips looked up by name in three tables, one for each kind of sound, and mutes the sources
 * they play on. Music and ambient sound each restart their own source on the new clip, while
 * effects are layered as one-shots on a shared source. Starting the component sets off one music
 * track and one ambient sound.
 */
#include "framework/audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace {

// The match is exact and case-sensitive, and the first of duplicate names wins. The pointer leads
// into the vector, so it holds only until that table changes.
const Sound* FindSound(const std::vector<Sound>& sounds, const std::string& name) {
    const auto found = std::ranges::find(sounds, name, &Sound::name);
    return found != sounds.end() ? &*found : nullptr;
}

// Restarts the source on the sound's clip.
void PlayOn(engine::AudioSource* source, const Sound& sound) {
    if (!source) {
        return;
    }
    source->clip = sound.clip;
    source->Play();
}

void SetMuted(engine::AudioSource* source, bool muted) {
    if (source) {
        source->mute = muted;
    }
}

} // namespace

void AudioManager::Start() {
    PlayMusic("theme");
    PlayAmbient("wind");
}

void AudioManager::PlaySFX(std::string name) {
    const Sound* sound = FindSound(sfxSounds, name);
    if (!sound) {
        engine::Log::Warning("Sound Not Found");
        return;
    }
    engine::AudioSource* source = sfxSource.Get();
    // A row without a clip is skipped without the warning that a missing name gets.
    if (source && sound->clip) {
        source->PlayOneShot(sound->clip);
    }
}

void AudioManager::PlayMusic(std::string name) {
    const Sound* sound = FindSound(musicSounds, name);
    if (!sound) {
        engine::Log::Warning("Music Not Found");
        return;
    }
    PlayOn(musicSource.Get(), *sound);
}

void AudioManager::PlayAmbient(std::string name) {
    const Sound* sound = FindSound(ambientSounds, name);
    if (!sound) {
        engine::Log::Warning("Ambient Sound Not Found");
        return;
    }
    PlayOn(ambientSource.Get(), *sound);
}

void AudioManager::ToggleMusic(bool on) {
    SetMuted(musicSource.Get(), !on);
    SetMuted(ambientSource.Get(), !on);
}

void AudioManager::ToggleSFX(bool on) {
    SetMuted(sfxSource.Get(), !on);
    for (const engine::Ref<engine::AudioSource>& source : outsideSources) {
        SetMuted(source.Get(), !on);
    }
}
