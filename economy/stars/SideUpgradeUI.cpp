/*
 * Shows one upgrade as a menu row and buys it on a click. Init stores the upgrade's position, and
 * later calls look the upgrade up again through the system, which stays valid when the list is
 * replaced. Render fills the widgets, while OnMoneyChanged only switches the cover. The row hides
 * itself when Init finds the upgrade bought or a click buys it.
 */
#include "economy/stars/SideUpgradeUI.h"

#include "economy/stars/SideUpgradeSystem.h"
#include "economy/stations/Workstation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"
#include "framework/util/ExtensionMethods.h"

using VelmoraGame::EventSystem::EventManager;

namespace {

void SetLabel(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* field = label.Get()) {
        field->SetText(std::move(text));
    }
}

std::string PriceText(float price) {
    return std::string(SideUpgradeUI::kPriceIcon) +
           (price <= 0.0F ? std::string("FREE") : ExtensionMethods::Format(price));
}

// Call only while WorkstationUnlocked is false; that implies a needed station is set, so the
// dereference holds.
std::string LockedNote(const SideUpgrade& upgrade) {
    return "<margin-left=10><margin-right=10><color=white>Unlock " +
           upgrade.neededWorkstation->sceneObject().name() + " first</color>";
}

} // namespace

SideUpgrade* SideUpgradeUI::sideUpgrade() const {
    // Before Init the index is -1, and the row has no upgrade.
    return sideUpgradeIndex_ >= 0 ? SideUpgradeSystem::Instance()->At(sideUpgradeIndex_) : nullptr;
}

void SideUpgradeUI::Init(SideUpgrade& upgrade) {
    sideUpgradeIndex_ = SideUpgradeSystem::Instance()->IndexOf(upgrade);
    if (upgrade.isPurchased) {
        sceneObject().SetActive(false);
    } else {
        Render();
    }
}

void SideUpgradeUI::OnEnable() {
    // Enabling can come before Init; Render then finds no upgrade and returns. On later enables it
    // catches up with money changes missed while disabled.
    Render();
    EventManager::StartListening("OnMoneyChanged", engine::Bind<&SideUpgradeUI::OnMoneyChanged>(*this));
}

void SideUpgradeUI::OnDisable() {
    EventManager::StopListening("OnMoneyChanged", engine::Bind<&SideUpgradeUI::OnMoneyChanged>(*this));
}

void SideUpgradeUI::Render() {
    const SideUpgrade* upgrade = sideUpgrade();
    if (!upgrade) {
        return;
    }
    SetLabel(upgradeName, upgrade->upgradeName);
    SetLabel(upgradeDescription, upgrade->description);
    SetLabel(upgradePrice, PriceText(upgrade->upgradePrice));
    if (engine::Image* image = upgradeIcon.Get()) {
        image->sprite = upgrade->icon;
    }
    const bool unlocked = upgrade->WorkstationUnlocked();
    if (engine::SceneObject* cover = noMoneyButton.Get()) {
        cover->SetActive(upgrade->upgradePrice > SaveData::Money() || !unlocked);
    }
    // The cover names the missing station first; the price appears on it only once the station is
    // unlocked.
    SetLabel(noMoneyText, unlocked ? std::string(kPriceIcon) + ExtensionMethods::Format(upgrade->upgradePrice)
                                   : LockedNote(*upgrade));
}

void SideUpgradeUI::OnMoneyChanged(float money) {
    const SideUpgrade* upgrade = sideUpgrade();
    engine::SceneObject* cover = noMoneyButton.Get();
    if (!upgrade || !cover) {
        return;
    }
    // Judges by the amount in the event, not by the save data. Money equal to the price lifts the
    // cover, matching the test in PurchaseUpgrade.
    cover->SetActive(!(money >= upgrade->upgradePrice && upgrade->WorkstationUnlocked()));
}

void SideUpgradeUI::OnClick() {
    SideUpgrade* upgrade = sideUpgrade();
    // True also means bought earlier, so the row disappears in that case too.
    if (upgrade && SideUpgradeSystem::Instance()->PurchaseUpgrade(*upgrade)) {
        sceneObject().SetActive(false);
    }
}
