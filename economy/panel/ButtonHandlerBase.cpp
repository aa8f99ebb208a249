/*
 * Keeps a priced button in step with the player's money. While enabled it listens for
 * OnMoneyChanged, and each amount is compared with cost to set canAfford and the button's
 * interactable flag.
 */
#include "economy/panel/ButtonHandlerBase.h"

#include "engine/ui/Button.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"

using VelmoraGame::EventSystem::EventManager;

void ButtonHandlerBase::OnEnable() {
    EventManager::StartListening("OnMoneyChanged",
                                 engine::Bind<&ButtonHandlerBase::UpdateButtonState>(*this));
    // Applies the current balance at once instead of waiting for the next event.
    UpdateButtonState(SaveData::Money());
}

void ButtonHandlerBase::OnDisable() {
    EventManager::StopListening("OnMoneyChanged", engine::Bind<&ButtonHandlerBase::UpdateButtonState>(*this));
}

void ButtonHandlerBase::UpdateButtonState(float money) {
    // An exact match is enough: with cost 50, money 50 enables the button and 49.5 does not.
    canAfford = money >= cost;
    SetInteractable(canAfford);
}

void ButtonHandlerBase::SetInteractable(bool interactable) const {
    if (engine::Button* button = normalButton.Get()) {
        button->interactable = interactable;
    }
}
