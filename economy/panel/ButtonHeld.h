#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Callback.h"

// Repeats a held button: the first tick after 0.6 s held, then at most one per incrementInterval.
class ButtonHeld : public engine::Component {
public:
    using OnTick = engine::Callback<>;

    static constexpr float kHoldDelay = 0.6F;

    OnTick TickEvent;
    bool isButtonHeld = false;
    float holdTime = 0.0F;
    float incrementInterval = 0.075F;
    float nextIncrementTime = 0.0F;

    void StartHold();
    void StopHold();
    void ResetButton();

protected:
    void Update() override;
};
