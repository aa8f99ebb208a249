/*
 * Connects the scene's sources and listeners to the mixer inside an audio backend. Play and
 * PlayOneShot work out a source's settings against the active listener, start a voice under the
 * source's id and report the sound to the backend. Render refreshes the settings of the signed-in
 * sources and then advances the backend. Mixer calls go through the backend's Access, held only
 * briefly, because a device thread may want the same mixer. Sources and listeners are held as
 * Refs, which can outlive their objects.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioBackend> backend)
    : world_(world), backend_(std::move(backend)) {
    if (!world.settings().contentDir.empty()) {
        SoundLibrary::LoadFolder(world.settings().contentDir / "sounds", world.assets());
    }
}

AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioSystem> AudioSystem::Create(World& world, AudioOutput output) {
    std::unique_ptr<AudioBackend> backend;
    switch (output) {
    case AudioOutput::Device:
        backend = OpenDevice();
        break;
    case AudioOutput::Unheard:
        backend = std::make_unique<SilentAudioBackend>(SilentAudioBackend::Mixing::Off);
        break;
    case AudioOutput::Silent:
        backend = std::make_unique<SilentAudioBackend>();
        break;
    }
    return std::make_unique<AudioSystem>(world, std::move(backend));
}

std::unique_ptr<AudioBackend> AudioSystem::OpenDevice() {
    auto device = std::make_unique<SdlAudioBackend>();
    if (device->isOpen()) {
        return device;
    }
    Log::Warning("No audio device could be opened (" + device->error() + "); the game plays silently.");
    return std::make_unique<SilentAudioBackend>();
}

void AudioSystem::Render(World& world) {
    // Expired refs go first, because the loop below dereferences the remaining ones without a
    // check.
    std::erase_if(sources_, [](const Ref<AudioSource>& source) { return !source; });
    const std::optional<glm::vec3> listener = ListenerPosition();
    {
        const MixerAccess mixer = backend_->Access();
        for (const Ref<AudioSource>& source : sources_) {
            mixer->Apply(source.Id(), source->VoiceSettingsFor(listener));
        }
    }
    // Mixer access has ended by now, so it is not held while the silent backend mixes inside
    // Advance. The SDL backend ignores this call, as its device callback pulls the samples.
    backend_->Advance(world.time().unscaledDeltaTime());
}

void AudioSystem::Play(const AudioSource& source) {
    if (!source.clip) {
        return;
    }
    const VoiceSettings settings = source.VoiceSettingsFor(ListenerPosition());
    {
        const MixerAccess mixer = backend_->Access();
        // Stopping first frees the source's own main voice, so a restart finds room even when the
        // pool is full. Its one-shots play on.
        mixer->Stop(source.Id(), VoiceKind::Main);
        if (!mixer->Start(*source.clip, source.Id(), VoiceKind::Main, 1.0F, settings)) {
            Log::Warning("Every voice is busy; '" + source.clip->name() + "' does not play.");
            return;
        }
    }
    Record(source, *source.clip, 1.0F, false);
}

void AudioSystem::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) {
    const VoiceSettings settings = source.VoiceSettingsFor(ListenerPosition());
    {
        const MixerAccess mixer = backend_->Access();
        if (!mixer->Start(clip, source.Id(), VoiceKind::OneShot, volumeScale, settings)) {
            Log::Warning("Every voice is busy; '" + clip.name() + "' does not play.");
            return;
        }
    }
    Record(source, clip, volumeScale, true);
}

// Notes what the source asked for, not what is heard: distance is left out and mute is kept as a
// separate flag. A source at volume 0.5 with a scale of 0.5 is noted as 0.25 however far away it
// is.
void AudioSystem::Record(const AudioSource& source, const AudioClip& clip, float volumeScale, bool oneShot) {
    PlayedSound sound;
    sound.clip = clip.name();
    sound.time = world_.time().time();
    sound.volume = source.volume * volumeScale;
    sound.loop = !oneShot && source.loop;
    sound.muted = source.mute;
    sound.oneShot = oneShot;
    backend_->NotePlayed(std::move(sound));
}

void AudioSystem::Stop(const AudioSource& source) {
    backend_->Access()->Stop(source.Id());
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    return backend_->Access()->IsPlaying(source.Id());
}

std::optional<double> AudioSystem::PlaybackTime(const AudioSource& source) const {
    return backend_->Access()->MainVoiceTime(source.Id());
}

void AudioSystem::AddSource(AudioSource& source) {
    const Ref<AudioSource> ref(source);
    // Signing in twice adds no second entry, and the source keeps its place.
    if (std::find(sources_.begin(), sources_.end(), ref) == sources_.end()) {
        sources_.push_back(ref);
    }
}

void AudioSystem::RemoveSource(const AudioSource& source) {
    std::erase_if(sources_, [&](const Ref<AudioSource>& ref) { return ref.Id() == source.Id(); });
}

void AudioSystem::AddListener(AudioListener& listener) {
    const Ref<AudioListener> ref(listener);
    if (std::find(listeners_.begin(), listeners_.end(), ref) == listeners_.end()) {
        listeners_.push_back(ref);
    }
}

void AudioSystem::RemoveListener(const AudioListener& listener) {
    std::erase_if(listeners_, [&](const Ref<AudioListener>& ref) { return ref.Id() == listener.Id(); });
}

// Goes through the listeners in the order they signed in and passes over those that are gone or
// inactive, so a later one takes over while an earlier one cannot serve.
AudioListener* AudioSystem::activeListener() const {
    for (const Ref<AudioListener>& listener : listeners_) {
        if (AudioListener* found = listener.Get(); found && found->isActiveAndEnabled()) {
            return found;
        }
    }
    return nullptr;
}

std::optional<glm::vec3> AudioSystem::ListenerPosition() const {
    const AudioListener* listener = activeListener();
    return listener ? std::optional(listener->transform().position()) : std::nullopt;
}

} // namespace engine
