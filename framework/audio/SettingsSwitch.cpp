/*
 * Runs an on/off switch whose state changes all end in Show, which slides the knob, colours the
 * track, sets the label, and then stores and applies the value through the settings manager.
 * Loading takes the same path, so a value just read is also written back.
 */
#include "framework/audio/SettingsSwitch.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/audio/SettingsManager.h"

void SettingsSwitch::LoadState() {
    // Only a stored 1 counts as on; any other number shows as off.
    buttonState = Manager().GetState(key) == 1;
    SetState();
}

void SettingsSwitch::SetState() {
    if (buttonState) {
        ButtonActive();
    } else {
        ButtonClose();
    }
}

void SettingsSwitch::ChangeButtonState() {
    if (buttonState) {
        ButtonClose();
    } else {
        ButtonActive();
    }
}

void SettingsSwitch::ButtonActive() {
    Show(true);
}

void SettingsSwitch::ButtonClose() {
    Show(false);
}

void SettingsSwitch::Show(bool on) {
    if (engine::Image* knob = toggle.Get()) {
        // A press during the slide turns the knob round from where it is.
        slide_.Kill();
        slide_ =
            engine::Tween::LocalMoveX(knob->transform(), on ? maxCirclePos : minCirclePos, SlideSeconds());
    }
    if (engine::Image* track = toggleBg.Get()) {
        track->color = on ? activeColor : deActiveColor;
    }
    ShowLabel(on ? "ON" : "OFF");
    buttonState = on;
    Manager().SetState(key, on);
}

SettingsManager& SettingsSwitch::Manager() {
    // The singleton is looked up once and kept for later calls.
    if (!_settingsManager) {
        _settingsManager = SettingsManager::Instance();
    }
    return *_settingsManager;
}
