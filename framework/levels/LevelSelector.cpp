/*
 * Runs once as the selector scene wakes, clears the first-launch flag and hands the choice of
 * scene to LevelManager.
 */
#include "framework/levels/LevelSelector.h"

#include "framework/data/SaveData.h"
#include "framework/levels/LevelManager.h"

namespace VelmoraGame::LevelSystem {

void LevelSelector::Awake() {
    if (SaveData::IsFirstLaunch()) {
        SaveData::SetIsFirstLaunch(false);
    }
    // LevelManager must have scanned the build list by now, or HasTutorialScene still answers
    // false.
    LevelManager* levels = LevelManager::Instance();
    if (!SaveData::IsTutorialFinished() && levels->HasTutorialScene()) {
        levels->OpenTutorialLevel();
        // Without this return a second scene load would follow the tutorial's.
        return;
    }
    levels->OpenLevel(levels->CurrentLevel());
}

} // namespace VelmoraGame::LevelSystem
