#pragma once

#include "engine/core/Ref.h"
#include "framework/events/SingletonComponent.h"

#include <string>
#include <vector>

class SettingsToggle;

// Stores the settings switches in the preference store and applies them: music, sound, haptics, the
// battery saver and the notification flag. Initializing the menu's toggles on the first frame is what
// applies the stored settings at start.
class SettingsManager : public VelmoraGame::Singleton::SingletonComponent<SettingsManager> {
public:
    static constexpr int kBatterySaverFrameRate = 30;

    std::vector<engine::Ref<SettingsToggle>> settingsToggles;

    // The stored state under the key, 1 (on) when absent.
    int GetState(const std::string& key) const;
    // Stores the state under the key as written, flushes the store, then applies it by the lower-cased key.
    void SetState(const std::string& key, bool state);

    void HandleMusicSetting(bool state);
    void HandleSoundSetting(bool state);
    void HandleNotificationSetting(bool state);
    void HandleHapticSetting(bool state);
    void HandleBatterySavingSetting(bool state);

protected:
    void Start() override;

private:
    void Apply(const std::string& lowerKey, bool state);
};
