#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/persist/Saveable.h"
#include "engine/reflect/Callback.h"
#include "engine/reflect/Record.h"

#include <string>
#include <vector>

// The saved content of a vault.
struct VaultData : engine::Record {
    std::vector<float> currentMoneyList;
};

// A station's store of earnings: one entry per served vehicle or customer, up to its capacity. A full
// vault takes no more money until the player collects it into flying money. Its content is kept in the
// save slots, so earnings waiting in a vault survive a restart.
class Vault : public engine::Component, public engine::Saveable {
public:
    float multiplier = 1.0F;
    int currentMaxCount = 1;
    int maxCount = 3;
    engine::Callback<> OnVaultCleared;
    engine::Callback<int> OnVaultIncreased;
    engine::Callback<int> OnVaultDecreased;
    engine::Callback<float> OnVaultCollected;
    engine::Callback<> OnVaultCurrentCountIncreased;
    engine::Callback<> OnVaultFulled;
    // The sparkle effect object; only authored data drives it.
    engine::Ref<engine::SceneObject> vfx;
    std::vector<float> currentMoneyList;

    void Increase(float amount);
    void Collect();
    void Reset();
    void Pop();
    void IncreaseMaxCount(int value);
    int GetCurrentCount() const;
    float GetTotalMoneyValue() const;
    bool CheckIsMaxed() const;

    std::string OnSave() override;
    // Replaces the entries without notifying anyone; a text that cannot be read keeps the vault as it is.
    void OnLoad(const std::string& text) override;
    bool OnSaveCondition() override { return true; }
};
