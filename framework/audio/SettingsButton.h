#pragma once

#include "framework/audio/SettingsSwitch.h"

// The variant of the settings switch that reads its stored state on its own first frame, so it applies
// even in a menu the settings manager did not initialize.
class SettingsButton : public SettingsSwitch {
public:
    // Part of the art; the code leaves it alone.
    engine::Ref<engine::Image> toggleCircle;

protected:
    void Start() override { LoadState(); }
    float SlideSeconds() const override { return 0.25F; }
};
