/*
 * Describes the audio, haptics, notification and settings components to the type registry, pairing
 * a name with each exposed field and operation. The one public entry point hands the same registry
 * to three helpers: the singletons around sound and device feedback, the settings manager, and the
 * two settings switches. The names are strings separate from the member pointers, so renaming a
 * C++ member leaves its registered name as it was.
 */
#include "framework/audio/AudioManagerTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/Registration.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/HapticManager.h"
#include "framework/audio/NotificationManager.h"
#include "framework/audio/SettingsButton.h"
#include "framework/audio/SettingsManager.h"
#include "framework/audio/SettingsToggle.h"

namespace {

void RegisterAudio(engine::TypeRegistry& registry) {
    // Sound goes in before AudioManager, whose three tables are vectors of it. Its clip is
    // registered as the raw pointer the struct holds.
    registry.Struct<Sound>("Sound").Field("name", &Sound::name).Field("clip", &Sound::clip);
    registry.Component<AudioManager>("AudioManager")
        .Field("dontDestroyOnLoad", &AudioManager::dontDestroyOnLoad)
        .Field("musicSounds", &AudioManager::musicSounds)
        .Field("ambientSounds", &AudioManager::ambientSounds)
        .Field("sfxSounds", &AudioManager::sfxSounds)
        .Field("musicSource", &AudioManager::musicSource)
        .Field("ambientSource", &AudioManager::ambientSource)
        .Field("sfxSource", &AudioManager::sfxSource)
        .Field("outsideSources", &AudioManager::outsideSources)
        .Operation("PlaySFX", &AudioManager::PlaySFX)
        .Operation("PlayMusic", &AudioManager::PlayMusic)
        .Operation("PlayAmbient", &AudioManager::PlayAmbient)
        .Operation("ToggleMusic", &AudioManager::ToggleMusic)
        .Operation("ToggleSFX", &AudioManager::ToggleSFX);
    registry.Component<HapticManager>("HapticManager")
        .Field("dontDestroyOnLoad", &HapticManager::dontDestroyOnLoad)
        .Operation("SetHaptic", &HapticManager::SetHaptic);
    registry.Component<NotificationManager>("NotificationManager")
        .Field("dontDestroyOnLoad", &NotificationManager::dontDestroyOnLoad)
        .Operation("OnInitialized", &NotificationManager::OnInitialized);
}

void RegisterSettingsManager(engine::TypeRegistry& registry) {
    // The Handle operations apply a setting without storing it. GetState and SetState, the pair
    // that goes through the stored data, are not registered here.
    registry.Component<SettingsManager>("SettingsManager")
        .Field("dontDestroyOnLoad", &SettingsManager::dontDestroyOnLoad)
        .Field("settingsToggles", &SettingsManager::settingsToggles)
        .Operation("HandleMusicSetting", &SettingsManager::HandleMusicSetting)
        .Operation("HandleSoundSetting", &SettingsManager::HandleSoundSetting)
        .Operation("HandleNotificationSetting", &SettingsManager::HandleNotificationSetting)
        .Operation("HandleHapticSetting", &SettingsManager::HandleHapticSetting)
        .Operation("HandleBatterySavingSetting", &SettingsManager::HandleBatterySavingSetting);
}

// The fields and operations both switch variants share.
template <class T>
engine::TypeBuilder<T>& SwitchMembers(engine::TypeBuilder<T>& builder) {
    // For either variant &T::key and the other shared members are inherited from SettingsSwitch,
    // so a member added there needs a line only here. The running slide is private state and is
    // not registered. Returning the builder lets the caller chain the fields that only its own
    // variant has.
    return builder.Field("key", &T::key)
        .Field("buttonState", &T::buttonState)
        .Field("toggle", &T::toggle)
        .Field("toggleBg", &T::toggleBg)
        .Field("minCirclePos", &T::minCirclePos)
        .Field("maxCirclePos", &T::maxCirclePos)
        .Field("activeColor", &T::activeColor)
        .Field("deActiveColor", &T::deActiveColor)
        .Field("_settingsManager", &T::_settingsManager)
        .Operation("SetState", &T::SetState)
        .Operation("ChangeButtonState", &T::ChangeButtonState)
        .Operation("ButtonActive", &T::ButtonActive)
        .Operation("ButtonClose", &T::ButtonClose);
}

void RegisterSwitches(engine::TypeRegistry& registry) {
    // The builder needs a name because SwitchMembers takes it by non-const reference, which a
    // temporary could not bind to. The label belongs to SettingsToggle alone, and toggleCircle to
    // SettingsButton alone.
    auto toggle = registry.Component<SettingsToggle>("SettingsToggle");
    SwitchMembers(toggle).Field("toggleText", &SettingsToggle::toggleText);
    auto button = registry.Component<SettingsButton>("SettingsButton");
    SwitchMembers(button).Field("toggleCircle", &SettingsButton::toggleCircle);
}

} // namespace

void RegisterAudioManagerTypes(engine::TypeRegistry& registry) {
    RegisterAudio(registry);
    RegisterSettingsManager(registry);
    RegisterSwitches(registry);
}
