/*
 * Runs one station's economy: buying levels, deriving profit and price from them, and announcing
 * the results. Awake copies the level borders from the config, Start restores or seeds the state,
 * and from then on Formula recomputes both amounts whenever a level or multiplier changes. Changes
 * pass through setters that notify only on a real difference. AddLevel is the main path, leading
 * from payment to stars, reservation spots and finally the maxed state.
 */
#include "economy/stations/Workstation.h"

#include "airside/spots/ReservationSpotHandler.h"
#include "economy/rewards/MoneyPopper.h"
#include "economy/stars/StarSystem.h"
#include "economy/stations/LevelMultiplierConfig.h"
#include "economy/stations/Product.h"
#include "economy/tasks/MultiMiniTaskSystem.h"
#include "economy/vault/Vault.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/haptics/HapticsSystem.h"
#include "framework/audio/AudioManager.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"
#include "framework/util/ExtensionMethods.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

void PlaySoftImpact() {
    if (auto* haptics = engine::World::Current().GetSystem<engine::HapticsSystem>()) {
        haptics->PlayPreset(engine::HapticPreset::SoftImpact);
    }
}

void PlaySound(const std::string& name) {
    AudioManager::Instance()->PlaySFX(name);
}

} // namespace

bool Approximately(float a, float b) {
    // The denormal floor lets two zeros compare equal, since a purely relative tolerance would be
    // 0 and the comparison is strict. At 20,000,000 the tolerance is about 20, so a change of 5
    // counts as none.
    const float tolerance = std::max(1e-6F * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0F);
    return std::fabs(b - a) < tolerance;
}

void Workstation::SetCurrentProfit(float value) {
    if (Approximately(profit, value)) {
        return;
    }
    profit = value;
    OnDataChanged.Invoke();
}

void Workstation::SetCurrentCost(float value) {
    if (Approximately(cost, value)) {
        return;
    }
    cost = value;
    OnCostChanged.Invoke(cost);
}

void Workstation::SetCurrentLevel(int value) {
    if (Approximately(static_cast<float>(level), static_cast<float>(value))) {
        return;
    }
    level = value;
    OnDataChanged.Invoke();
}

void Workstation::SetProductionTime(float value) {
    if (Approximately(time, value)) {
        return;
    }
    time = value;
    OnDataChanged.Invoke();
}

// OnLevelUp announces a star, not a level; plain levels are announced through OnDataChanged.
void Workstation::SetStar(int value) {
    if (Approximately(static_cast<float>(starLevel), static_cast<float>(value))) {
        return;
    }
    starLevel = value;
    OnLevelUp.Invoke();
}

bool Workstation::IsUnlocked() const {
    // Also false while a parent object is inactive.
    return sceneObject().activeInHierarchy();
}

int Workstation::MaxLevel() const {
    return levelBorders.empty() ? 0 : levelBorders.back();
}

void Workstation::Awake() {
    // Borders are derived data. Without a config they stay empty, which makes AddLevel return at
    // once.
    levelBorders.clear();
    if (!economyConfig) {
        engine::Log::Error("Workstation '" + sceneObject().Path() + "' has no economyConfig.");
        return;
    }
    for (const LevelRange& range : economyConfig->LevelRanges) {
        levelBorders.push_back(range.MaxLevel);
    }
}

void Workstation::Start() {
    if (isLoaded) {
        if (ReservationSpotHandler* spots = reservationSpotHandler.Get()) {
            for (int i = 0; i < starLevel; ++i) {
                spots->UnlockNextSpot();
            }
        }
        // The shared total starts from zero, so a loaded station contributes its stars here.
        StarSystem::Instance()->AddStar(starLevel);
    } else if (economyConfig) {
        SetCurrentCost(economyConfig->firstUpgradeCost);
        SetCurrentProfit(economyConfig->firstProductProfit);
    }
    if (stationProduct) {
        SetProductionTime(stationProduct->productionTime);
    }
    // Runs before Formula, so these listeners still see the profit and cost from before the
    // recalculation.
    OnInitialized.Invoke();
    Formula();
}

// Starts again from the config's base values each time, so repeated calls do not compound. With
// ranges 1 to 10 and 11 to 20, level 15 applies the first factors 10 times and the second 5 times.
// Level 1 already applies one step: a base cost of 100 with factor 2 gives 200.
void Workstation::Formula() {
    if (!economyConfig) {
        return;
    }
    const std::vector<LevelRange>& ranges = economyConfig->LevelRanges;
    float c = economyConfig->firstUpgradeCost;
    float p = economyConfig->firstProductProfit;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const LevelRange& range = ranges[i];
        if (level < range.MinLevel) {
            continue;
        }
        int n = 0;
        if (level >= range.MaxLevel && level != 0) {
            n = range.MaxLevel - range.MinLevel + 1;
        } else {
            // Counts from the previous range's end, which matches the full-range count above when
            // ranges follow each other without gaps.
            n = i >= 1 ? level - ranges[i - 1].MaxLevel : level;
        }
        const auto exponent = static_cast<float>(n);
        p *= std::pow(ExtensionMethods::GetProfitMultiplier(ranges, range.MinLevel), exponent);
        c *= std::pow(ExtensionMethods::GetCostMultiplier(ranges, range.MinLevel), exponent);
    }
    SetCurrentProfit(std::ceil(p * profitMultiplier * incomeRVMultiplier));
    SetCurrentCost(std::ceil(c));
}

void Workstation::RenderProfit() {
    Formula();
}

void Workstation::ProfitUpgrade(float value) {
    // Replaces the earlier multiplier instead of stacking on it.
    profitMultiplier = value;
    Formula();
}

void Workstation::SetIncomeRVUpgrade(float value) {
    incomeRVMultiplier = value;
    Formula();
}

void Workstation::MadeFast(float value) {
    // Authored events pass the factor; zero or less would stop the station or run time backwards.
    if (!(value > 0.0F)) {
        engine::Log::Error("Workstation '" + sceneObject().Path() +
                           "': MadeFast needs a factor above 0, got " + std::to_string(value));
        return;
    }
    // Works on the current time, so calls stack: 8 seconds made twice as fast two times becomes 2.
    SetProductionTime(productionTime() / value);
}

void Workstation::AddLevel(bool free) {
    if (levelBorders.empty() || level >= MaxLevel()) {
        return;
    }
    if (!free && !SaveData::CanAfford(currentCost(), false)) {
        return;
    }
    SetCurrentLevel(level + 1);
    // Formula overwrites the cost with the next level's price, so this level's price is read
    // first.
    const float price = currentCost();
    Formula();
    SaveData::SetMoney(SaveData::Money() - price);
    PlaySound("pop");
    MultiMiniTaskSystem::Instance()->IncreaseStep(taskName, 1);
    for (const int border : levelBorders) {
        if (border != level) {
            continue;
        }
        EarnStar();
        // With borders 10 and 25, level 10 earns a star and a spot, while level 25 earns a star
        // and ends here without one.
        if (level == MaxLevel()) {
            ReachMaximum();
            return;
        }
        if (ReservationSpotHandler* spots = reservationSpotHandler.Get()) {
            spots->UnlockNextSpot();
        }
    }
}

void Workstation::EarnStar() {
    // The star is stored before ReachMaximum runs, so OnMaxed listeners see the final count.
    SetStar(starLevel + 1);
    PopSettings settings;
    settings.count = 1;
    settings.value = 1.0F;
    settings.source = transform().position();
    settings.scatterRange = 150.0F;
    MoneyPopper::Spawn("Star", settings);
    PlaySound("levelup");
    PlaySoftImpact();
}

void Workstation::ReachMaximum() {
    isWorkStationMaxed = true;
    OnMaxed.Invoke();
    VelmoraGame::EventSystem::EventManager::TriggerEvent("OnAnyStationMaxed");
}

void Workstation::IncreaseMoney() {
    if (Vault* target = vault.Get()) {
        target->Increase(currentProfit());
    }
}

bool Workstation::IsVaultMaxed() const {
    const Vault* target = vault.Get();
    // A station without a vault reports false, and IncreaseMoney then does nothing.
    return target && target->CheckIsMaxed();
}

void Workstation::ClickWorkstation() {
    OnWorkstationClicked.Invoke();
    PlaySoftImpact();
    PlaySound("click");
}

void Workstation::ForceOpenPanel() {
    OnWorkstationOpened.Invoke();
    PlaySoftImpact();
    PlaySound("click");
}

void Workstation::ClickWorkstationUnlocker() {
    OnWorkstationUnlockerClicked.Invoke();
}

void Workstation::Unlock() {}
