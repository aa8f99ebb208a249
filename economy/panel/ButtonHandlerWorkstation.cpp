/*
 * Keeps an upgrade button in step with its station's price and the player's money, and buys levels
 * while it is held. Price changes reach UpdateCost through the station's event, and each refresh
 * goes through UpdateButtonState. A press starts the hold, ButtonHeld's ticks arrive in
 * HandleTick, and that either calls Upgrade or ends the hold through Release. Both subscriptions
 * last only while the component is enabled.
 */
#include "economy/panel/ButtonHandlerWorkstation.h"

#include "economy/panel/ButtonHeld.h"
#include "economy/panel/ClickyButtonAnimation.h"
#include "economy/stations/Workstation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/data/SaveData.h"
#include "framework/util/NumberFormatter.h"

// Reads the starting price directly, because the listener added in OnEnable hears only later
// changes.
void ButtonHandlerWorkstation::Awake() {
    if (const Workstation* station = workstation.Get()) {
        UpdateCost(station->currentCost());
    }
}

void ButtonHandlerWorkstation::OnEnable() {
    if (Workstation* station = workstation.Get()) {
        station->OnCostChanged.AddListener(engine::Bind<&ButtonHandlerWorkstation::UpdateCost>(*this));
    }
    if (ButtonHeld* held = buttonHeld.Get()) {
        held->TickEvent.Add<&ButtonHandlerWorkstation::HandleTick>(*this);
    }
    ButtonHandlerBase::OnEnable();
}

void ButtonHandlerWorkstation::OnDisable() {
    if (Workstation* station = workstation.Get()) {
        station->OnCostChanged.RemoveListener(engine::Bind<&ButtonHandlerWorkstation::UpdateCost>(*this));
    }
    if (ButtonHeld* held = buttonHeld.Get()) {
        held->TickEvent.Remove<&ButtonHandlerWorkstation::HandleTick>(*this);
    }
    // A panel closed under a holding finger never sees the release: the button must not stay pressed.
    Release();
    ButtonHandlerBase::OnDisable();
}

void ButtonHandlerWorkstation::UpdateCost(float newCost) {
    // Stored before the refresh below, which has to judge the money against the new price.
    cost = newCost;
    if (engine::Text* label = costTMP.Get()) {
        label->SetText("<sprite index=0>" + NumberFormatter::Do(newCost, false));
    }
    // A cost can change without the money changing (a saved level restored, a maximum reached), and
    // the button must not keep the look it had for the old price.
    if (isActiveAndEnabled()) {
        UpdateButtonState(SaveData::Money());
    }
}

void ButtonHandlerWorkstation::UpdateButtonState(float money) {
    // A maxed station skips the base class, so canAfford keeps its last value; HandleTick
    // therefore tests for the maximum as well.
    if (!IsStationMaxed()) {
        ButtonHandlerBase::UpdateButtonState(money);
        PaintCost();
        return;
    }
    if (engine::SceneObject* indicator = normalIndicator.Get()) {
        indicator->SetActive(true);
    }
    if (engine::Text* label = costTMP.Get()) {
        label->SetText("Max");
    }
    SetInteractable(false);
}

void ButtonHandlerWorkstation::OnNormalButtonDown() {
    const engine::Button* button = normalButton.Get();
    if (!button || !button->interactable) {
        return;
    }
    if (ClickyButtonAnimation* look = clickyButtonAnimation.Get()) {
        look->PressAnimationStart();
    }
    if (ButtonHeld* held = buttonHeld.Get()) {
        held->StartHold();
    }
}

void ButtonHandlerWorkstation::OnNormalButtonUp() {
    Release();
}

// Does not check the price or the maximum itself; HandleTick does so first. The refresh afterwards
// gives the next tick an up-to-date canAfford.
void ButtonHandlerWorkstation::Upgrade() {
    if (Workstation* station = workstation.Get()) {
        station->AddLevel(false);
    }
    UpdateButtonState(SaveData::Money());
}

void ButtonHandlerWorkstation::HandleTick() {
    if (canAfford && !IsStationMaxed()) {
        Upgrade();
        return;
    }
    Release();
}

// Without a station the answer is false, so the button is handled as one with a price.
bool ButtonHandlerWorkstation::IsStationMaxed() const {
    const Workstation* station = workstation.Get();
    return station && station->isWorkStationMaxed;
}

void ButtonHandlerWorkstation::PaintCost() const {
    if (engine::Text* label = costTMP.Get()) {
        label->color = canAfford ? costColor : costDisabledColor;
    }
}

// Unlike the press, this does not look at interactable: a purchase can disable the button
// mid-hold, and it must still spring back and stop ticking.
void ButtonHandlerWorkstation::Release() {
    if (ClickyButtonAnimation* look = clickyButtonAnimation.Get()) {
        look->ResetButton();
    }
    if (ButtonHeld* held = buttonHeld.Get()) {
        held->StopHold();
    }
}
