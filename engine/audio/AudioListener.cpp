/*
 * Adds the listener to the world's audio system on enable and removes it on disable; without such
 * a system nothing happens.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

void AudioListener::OnEnable() {
    if (AudioSystem* system = world().GetSystem<AudioSystem>()) {
        system->AddListener(*this);
    }
}

void AudioListener::OnDisable() {
    if (AudioSystem* system = world().GetSystem<AudioSystem>()) {
        system->RemoveListener(*this);
    }
}

} // namespace engine
