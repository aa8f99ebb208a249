#pragma once

#include "framework/audio/SettingsSwitch.h"

namespace engine {
class Text;
}

// The settings menu's switch that the settings manager initializes on its first frame; its optional
// label reads "ON" or "OFF".
class SettingsToggle : public SettingsSwitch {
public:
    engine::Ref<engine::Text> toggleText;

    void Initialize(SettingsManager& settingsManager);

protected:
    float SlideSeconds() const override { return 0.15F; }
    void ShowLabel(std::string_view label) override;
};
