/*
 * Runs a timed income boost as two chained routines. A reward adds seconds to a shared counter and
 * starts Countdown unless it already runs; Countdown drains the counter, starts CoolDown and puts
 * the stations back to a multiplier of 1. Clicks are ignored while either state flag is set.
 */
#include "economy/rewards/IncomeRV.h"

#include "economy/stations/Workstation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

std::string IncomeRV::FormatTimeLeft(float seconds) {
    if (seconds == 0.0F) {
        return {};
    }
    // 125 seconds give 2 whole minutes and a remainder of 5, shown as 2:05.
    const int minutes = static_cast<int>(seconds / 60.0F);
    // "00" rounds halves away from zero.
    const auto remainder = static_cast<long>(std::lround(std::fmod(seconds, 60.0F)));
    return std::to_string(minutes) + (remainder < 10 && remainder >= 0 ? ":0" : ":") +
           std::to_string(remainder);
}

void IncomeRV::OnClick() {
    if (!isRunning && !isCoolDown) {
        OnRewarded(true);
    }
}

void IncomeRV::OnRewarded(bool success) {
    if (!success) {
        return;
    }
    secondsLeft = std::min(secondsLeft + secondsOnReward, maxSeconds);
    // A running Countdown picks up the added seconds by itself; a second one would drain the same
    // counter twice as fast.
    if (!isRunning) {
        StartRoutine(Countdown());
    }
    SetWorkstationMultipliers(true);
}

void IncomeRV::SetWorkstationMultipliers(bool toggle) {
    for (const auto& ref : workstations) {
        if (Workstation* station = ref.Get()) {
            station->SetIncomeRVUpgrade(toggle ? kBoostMultiplier : 1.0F);
        }
    }
}

void IncomeRV::OnTimeUp() {
    SetWorkstationMultipliers(false);
}

void IncomeRV::DrawTimeLeft() {
    if (engine::Image* bar = timeLeftSlider.Get()) {
        // With a cap of 3000, 300 seconds left give 1.0 and 150 give 0.5.
        bar->SetFillAmount(secondsLeft / maxSeconds * kFillScale);
    }
    if (engine::Text* label = timeLeftText.Get()) {
        label->SetText(FormatTimeLeft(secondsLeft));
    }
}

engine::Routine IncomeRV::Countdown() {
    isRunning = true;
    while (secondsLeft > 0.0F) {
        // The second is taken off before the wait, so a fresh 300 shows 4:59 first and the label
        // is already empty during the last second.
        secondsLeft -= 1.0F;
        DrawTimeLeft();
        co_await engine::WaitSeconds{1.0F};
    }
    StartRoutine(CoolDown());
    SetWorkstationMultipliers(false);
    isRunning = false;
}

engine::Routine IncomeRV::CoolDown() {
    if (engine::Button* control = button.Get()) {
        control->interactable = false;
    }
    coolDownTimer = coolDownSeconds;
    isCoolDown = true;
    while (coolDownTimer > 0.0F) {
        co_await engine::WaitSeconds{1.0F};
        coolDownTimer -= 1.0F;
    }
    isCoolDown = false;
    if (engine::Button* control = button.Get()) {
        control->interactable = true;
    }
}
