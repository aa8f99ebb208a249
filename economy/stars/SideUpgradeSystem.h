#pragma once

#include "economy/stars/SideUpgrade.h"
#include "engine/persist/Saveable.h"
#include "framework/events/SingletonComponent.h"

#include <string>
#include <vector>

// The side-upgrade list: purchases with money, each applied by its authored events and saved for good.
class SideUpgradeSystem : public VelmoraGame::Singleton::SingletonComponent<SideUpgradeSystem>,
                          public engine::Saveable {
public:
    static constexpr float kEffectDelayAfterClose = 0.5F;

    // Menu order; an upgrade's position is its number.
    std::vector<SideUpgrade> sideUpgrades;
    engine::BindableEvent<> onClose;
    // The index of the upgrade just bought.
    engine::BindableEvent<int> OnUpgradePurchased;

    // True when bought now or earlier; false when the money or the needed station is missing.
    bool PurchaseUpgrade(SideUpgrade& upgrade);
    bool IsPurchased(int index) const;
    // The index of the upgrade in the list, or -1.
    int IndexOf(const SideUpgrade& upgrade) const;
    SideUpgrade* At(int index);

    std::string OnSave() override;
    void OnLoad(const std::string& text) override;
    bool OnSaveCondition() override { return true; }

    // Authoring: replaces the list with the rows of a CSV text under the content folder (header line,
    // then name in column 1, description in column 2, price with an optional k/m/b in column 4).
    void LoadSideUpgradesFromCSV(std::string path);

protected:
    void Start() override;

private:
    void ApplyEffect(int index);
};
