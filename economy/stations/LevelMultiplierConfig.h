#pragma once

#include "engine/assets/Asset.h"
#include "engine/reflect/Record.h"

#include <vector>

// A run of station levels that share one growth factor for profit and one for cost. Its last level is a
// level border: reaching it earns the station a star.
struct LevelRange : engine::Record {
    int MinLevel = 0;
    int MaxLevel = 0;
    float ExpenseMultiplier = 1.0F;
    float IncomeMultiplier = 1.0F;

    LevelRange() = default;
    LevelRange(int minLevel, int maxLevel) : MinLevel(minLevel), MaxLevel(maxLevel) {}
};

// The economy of one kind of station: base profit and upgrade cost, and how they grow per level range.
class LevelMultiplierConfig : public engine::Asset {
public:
    float unlockCost = 0.0F;
    float firstUpgradeCost = 0.0F;
    float firstProductProfit = 0.0F;
    std::vector<LevelRange> LevelRanges;
    int newRange = 10;

    // Authoring helper: appends a range of newRange levels right after the last one.
    void AddLevelRange();
    // Logs every range that starts at or below the end of the range before it; changes nothing.
    void OnValidate() const;

    void OnLoaded(engine::AssetDatabase& database) override;
};
