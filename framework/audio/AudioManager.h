#pragma once

#include "engine/core/Ref.h"
#include "framework/audio/Sound.h"
#include "framework/events/SingletonComponent.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
}

// Plays the game's sounds by name: one music track, one ambient loop and overlapping one-shot effects.
// Muting keeps every source playing silently, so unmuting picks up where playback has got to.
class AudioManager : public VelmoraGame::Singleton::SingletonComponent<AudioManager> {
public:
    std::vector<Sound> musicSounds;
    std::vector<Sound> ambientSounds;
    std::vector<Sound> sfxSounds;
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> ambientSource;
    engine::Ref<engine::AudioSource> sfxSource;
    // Other emitters of the scene that follow the sound setting.
    std::vector<engine::Ref<engine::AudioSource>> outsideSources;

    void PlaySFX(std::string name);
    void PlayMusic(std::string name);
    void PlayAmbient(std::string name);
    void ToggleMusic(bool on);
    void ToggleSFX(bool on);

protected:
    void Start() override;
};
