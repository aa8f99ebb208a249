#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/BindableEvent.h"
#include "engine/reflect/Callback.h"

#include <string>
#include <vector>

class AtcConrol;
class LevelMultiplierConfig;
class PanelUI;
class Product;
class ReservationSpotHandler;
class Vault;

// One service station of the airport. Its level, bought with money, sets the profit each served vehicle
// or customer pays into its vault and the price of the next level. The last level of every level range
// earns a star; every star but the last unlocks one more reservation spot.
class Workstation : public engine::Component {
public:
    engine::Ref<PanelUI> currentPanel;
    engine::BindableEvent<float> OnCostChanged;
    engine::Callback<> OnInitialized;
    engine::Callback<> OnMaxed;
    engine::Callback<> OnLevelUp;
    engine::Callback<> OnDataChanged;
    engine::Callback<> OnWorkstationClicked;
    engine::Callback<> OnWorkstationOpened;
    engine::Callback<> OnWorkstationUnlockerClicked;
    engine::Callback<> OnWorkstationUnlocked;
    LevelMultiplierConfig* economyConfig = nullptr;
    engine::Ref<engine::SceneObject> areaStructureGFX;
    engine::Ref<engine::SceneObject> unlockArea;
    engine::Ref<ReservationSpotHandler> reservationSpotHandler;
    engine::Ref<Vault> vault;
    // Air-traffic control of an aircraft station; the vehicles' progress bars ask it to dispatch.
    engine::Ref<AtcConrol> atcConrol;
    std::string taskName;
    Product* stationProduct = nullptr;
    std::vector<int> levelBorders;
    float profit = 0.0F;
    bool isLoaded = false;
    float cost = 0.0F;
    int level = 1;
    float time = 0.0F;
    int starLevel = 0;
    float profitMultiplier = 1.0F;
    float incomeRVMultiplier = 1.0F;
    bool isWorkStationMaxed = false;

    // Properties: a new value approximately equal to the stored one is ignored; otherwise it is stored,
    // then its notification runs.
    float currentProfit() const { return profit; }
    void SetCurrentProfit(float value);
    float currentCost() const { return cost; }
    void SetCurrentCost(float value);
    int currentLevel() const { return level; }
    void SetCurrentLevel(int value);
    float productionTime() const { return time; }
    void SetProductionTime(float value);
    int star() const { return starLevel; }
    void SetStar(int value);
    bool IsUnlocked() const;
    // The last level border; 0 without level ranges.
    int MaxLevel() const;

    void AddLevel(bool free);
    void Formula();
    void RenderProfit();
    void ProfitUpgrade(float value);
    void SetIncomeRVUpgrade(float value);
    void MadeFast(float value);
    void IncreaseMoney();
    bool IsVaultMaxed() const;
    void ClickWorkstation();
    void ForceOpenPanel();
    void ClickWorkstationUnlocker();
    void Unlock();

protected:
    void Awake() override;
    // Derived stations run this as part of their own first frame.
    void Start() override;

private:
    void EarnStar();
    void ReachMaximum();
};

// Single-precision approximate equality: |b - a| below a millionth of the larger magnitude, or below
// eight times the smallest denormal.
bool Approximately(float a, float b);
