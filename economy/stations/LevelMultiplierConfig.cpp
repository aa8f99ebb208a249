/*
 * Builds a station's level ranges end to end and, on loading, logs neighbours that overlap without
 * correcting them.
 */
#include "economy/stations/LevelMultiplierConfig.h"

#include "engine/core/Log.h"

#include <string>

void LevelMultiplierConfig::AddLevelRange() {
    if (LevelRanges.empty()) {
        LevelRanges.emplace_back(1, newRange);
        return;
    }
    // With newRange 10, the ranges become 1 to 10, then 11 to 20.
    const int lastMax = LevelRanges.back().MaxLevel;
    LevelRanges.emplace_back(lastMax + 1, lastMax + newRange);
}

void LevelMultiplierConfig::OnValidate() const {
    for (std::size_t i = 1; i < LevelRanges.size(); ++i) {
        // Both ends are inclusive, so 1 to 10 followed by 10 to 20 already overlaps.
        if (LevelRanges[i - 1].MaxLevel >= LevelRanges[i].MinLevel) {
            engine::Log::Error("Level Range " + std::to_string(i) +
                               " overlaps with previous range. Please adjust the levels.");
        }
    }
}

// Authored economies are checked once, when the content is loaded.
void LevelMultiplierConfig::OnLoaded(engine::AssetDatabase&) {
    OnValidate();
}
