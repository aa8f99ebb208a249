/*
 * Keeps the settings switches, their stored values and the running game in step. On start it
 * collects the active toggles and initializes each one; a toggle then reads its value through
 * GetState and comes back through SetState, which stores, flushes and applies it. Apply picks the
 * handler by lower-cased key, and the handlers pass the value on to the audio manager, the haptics
 * system, the log or the screen.
 */
#include "framework/audio/SettingsManager.h"

#include "engine/core/Log.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/persist/PreferenceStore.h"
#include "engine/ui/Screen.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/SettingsToggle.h"
#include "framework/data/SaveData.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

std::string LowerCase(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A refresh rate as a whole frame rate; exact halves go to the even neighbour (59.5 and 60.5 give 60).
int RoundHalfToEven(double value) {
    const double floor = std::floor(value);
    // A half is exact in binary, so comparing with 0.5 is reliable. Only halves need the even
    // rule, since std::round would take 60.5 to 61; a rate of 59.94 goes through std::round and
    // gives 60.
    if (value - floor != 0.5) {
        return static_cast<int>(std::round(value));
    }
    return static_cast<int>(std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0);
}

} // namespace

void SettingsManager::Start() {
    // The list is rebuilt from the scene, so entries filled in beforehand are dropped.
    settingsToggles.clear();
    // Every toggle on an active object, enabled or not; a menu that is hidden now is left alone.
    for (SettingsToggle* toggle : world().FindObjectsOfType<SettingsToggle>(true)) {
        if (toggle->sceneObject().activeInHierarchy()) {
            settingsToggles.emplace_back(toggle);
        }
    }
    // Each initialization may reach into other objects; the handles keep the walk safe.
    for (const engine::Ref<SettingsToggle>& toggle : settingsToggles) {
        if (SettingsToggle* live = toggle.Get()) {
            live->Initialize(*this);
        }
    }
}

int SettingsManager::GetState(const std::string& key) const {
    return SaveData::GetSettingState(key);
}

void SettingsManager::SetState(const std::string& key, bool state) {
    // Storing comes before applying, so a key that Apply does not know is still saved and only
    // then logged as unhandled.
    SaveData::SetSettingState(key, state ? 1 : 0);
    world().preferences().Save();
    Apply(LowerCase(key), state);
}

void SettingsManager::Apply(const std::string& lowerKey, bool state) {
    if (lowerKey == "music") {
        HandleMusicSetting(state);
    } else if (lowerKey == "sound") {
        HandleSoundSetting(state);
    } else if (lowerKey == "haptic") {
        HandleHapticSetting(state);
    } else if (lowerKey == "batterysave") {
        HandleBatterySavingSetting(state);
    } else if (lowerKey == "notification") {
        HandleNotificationSetting(state);
    } else {
        engine::Log::Warning("Unhandled setting key: " + lowerKey);
    }
}

void SettingsManager::HandleMusicSetting(bool state) {
    AudioManager::Instance()->ToggleMusic(state);
}

void SettingsManager::HandleSoundSetting(bool state) {
    AudioManager::Instance()->ToggleSFX(state);
}

void SettingsManager::HandleNotificationSetting(bool state) {
    engine::Log::Info(state ? "Notifications turned ON" : "Notifications turned OFF");
}

void SettingsManager::HandleHapticSetting(bool state) {
    if (engine::HapticsSystem* haptics = world().GetSystem<engine::HapticsSystem>()) {
        haptics->SetEnabled(state);
    }
}

void SettingsManager::HandleBatterySavingSetting(bool state) {
    // With the saver off, the target follows the display's refresh rate, read anew at each call.
    const int frameRate =
        state ? kBatterySaverFrameRate : RoundHalfToEven(engine::Screen::Metrics(world()).refreshRate);
    engine::Screen::SetTargetFrameRate(world(), frameRate);
}
