/*
 * Turns a held button into repeated TickEvent calls: StartHold arms the timers, and Update fires
 * once both the start delay and the interval have passed.
 */
#include "economy/panel/ButtonHeld.h"

#include "engine/core/World.h"

void ButtonHeld::StartHold() {
    isButtonHeld = true;
    holdTime = 0.0F;
    nextIncrementTime = static_cast<float>(world().time().time()) + incrementInterval;
}

void ButtonHeld::StopHold() {
    isButtonHeld = false;
    holdTime = 0.0F;
    nextIncrementTime = 0.0F;
}

void ButtonHeld::ResetButton() {
    StopHold();
}

void ButtonHeld::Update() {
    if (!isButtonHeld) {
        return;
    }
    holdTime += world().time().deltaTime();
    const auto now = static_cast<float>(world().time().time());
    if (holdTime >= kHoldDelay && now >= nextIncrementTime) {
        TickEvent.Invoke();
        // Counts from now and does not catch up: a 0.3 s frame gives one tick, not four.
        nextIncrementTime = now + incrementInterval;
    }
}
