#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <string>
#include <string_view>

namespace engine {
class Image;
}

class SettingsManager;

// An on/off switch of the settings menu: a knob sliding along a coloured track. Every change stores its
// state under key and applies it through the settings manager.
class SettingsSwitch : public engine::Component {
public:
    std::string key;
    bool buttonState = false;
    // The knob that slides.
    engine::Ref<engine::Image> toggle;
    // The track, coloured by state.
    engine::Ref<engine::Image> toggleBg;
    float minCirclePos = -50.0F;
    float maxCirclePos = 50.0F;
    engine::Color activeColor;
    engine::Color deActiveColor;
    engine::Ref<SettingsManager> _settingsManager;

    // Shows and applies buttonState.
    void SetState();
    // Bound to the switch's press.
    void ChangeButtonState();
    void ButtonActive();
    void ButtonClose();

protected:
    // Reads the stored state of key (absent counts as on), then shows and applies it.
    void LoadState();
    virtual float SlideSeconds() const = 0;
    virtual void ShowLabel(std::string_view label) { static_cast<void>(label); }

private:
    void Show(bool on);
    // The manager set in data or by initialization, else the singleton.
    SettingsManager& Manager();

    engine::TweenHandle slide_;
};
