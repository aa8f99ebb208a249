/*
 * Lights or darkens purchase hints through a canvas group's alpha. The station icon recomputes on
 * the station's own events and on money changes, while the side upgrade icon searches the upgrade
 * list on enabling and on each money change.
 */
#include "economy/panel/WarnIcon.h"

#include "economy/stars/SideUpgradeSystem.h"
#include "economy/stations/Workstation.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"

using VelmoraGame::EventSystem::EventManager;

void WarnIcon::Toggle(bool active) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        // Alpha leaves the object active. Deactivating the icon's own object would run OnDisable
        // and drop the listeners that have to light it again.
        group->alpha = active ? 1.0F : 0.0F;
    }
}

void WorkstationWarnIcon::Start() {
    // OnEnable only subscribes, so the first state is set here.
    UpdateUI();
}

void WorkstationWarnIcon::OnEnable() {
    if (Workstation* station = workstation.Get()) {
        station->OnDataChanged.Add<&WorkstationWarnIcon::UpdateUI>(*this);
        station->OnMaxed.Add<&WorkstationWarnIcon::UpdateUI>(*this);
    }
    EventManager::StartListening("OnMoneyChanged", engine::Bind<&WorkstationWarnIcon::OnMoneyChanged>(*this));
}

void WorkstationWarnIcon::OnDisable() {
    if (Workstation* station = workstation.Get()) {
        station->OnDataChanged.Remove<&WorkstationWarnIcon::UpdateUI>(*this);
        station->OnMaxed.Remove<&WorkstationWarnIcon::UpdateUI>(*this);
    }
    EventManager::StopListening("OnMoneyChanged", engine::Bind<&WorkstationWarnIcon::OnMoneyChanged>(*this));
}

void WorkstationWarnIcon::OnMoneyChanged(float) {
    // The amount passed in is not needed, because UpdateUI reads the balance itself and also
    // serves the station events.
    UpdateUI();
}

void WorkstationWarnIcon::UpdateUI() {
    const Workstation* station = workstation.Get();
    // The icon stays dark without a station, and a price equal to the balance counts as
    // affordable.
    Toggle(station && station->currentCost() <= SaveData::Money() && !station->isWorkStationMaxed);
}

void SideUpgradeWarnIcon::OnEnable() {
    EventManager::StartListening("OnMoneyChanged", engine::Bind<&SideUpgradeWarnIcon::OnMoneyChanged>(*this));
    OnMoneyChanged(SaveData::Money());
}

void SideUpgradeWarnIcon::OnDisable() {
    EventManager::StopListening("OnMoneyChanged", engine::Bind<&SideUpgradeWarnIcon::OnMoneyChanged>(*this));
}

void SideUpgradeWarnIcon::OnMoneyChanged(float money) {
    bool available = false;
    // One match is enough, so the search stops there; an empty list leaves the icon dark. With 100
    // money, an unlocked, unbought upgrade at 100 lights it, while one at 80 that is already
    // bought does not.
    for (const SideUpgrade& upgrade : SideUpgradeSystem::Instance()->sideUpgrades) {
        if (upgrade.upgradePrice <= money && !upgrade.isPurchased && upgrade.WorkstationUnlocked()) {
            available = true;
            break;
        }
    }
    Toggle(available);
}
