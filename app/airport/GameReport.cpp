#include "app/airport/GameReport.h"

#include "app/airport/GameProgress.h"
#include "engine/core/World.h"
#include "framework/data/SaveData.h"
#include "tutorial/system/TutorialManager.h"

#include <nlohmann/json.hpp>

namespace {

// The counters of the player's progress, kept together under "counts".
void AddProgressCounts(nlohmann::json& report, const GameProgress& progress) {
    nlohmann::json& counts = report["counts"];
    counts["tasksClaimed"] = progress.tasksClaimed;
    counts["purchases"] = progress.purchases;
    counts["sideUpgrades"] = progress.sideUpgrades;
}

// The current step's index, -1 before the first; past the last once the tutorial has finished.
int TutorialStep(const engine::World& world) {
    const auto* manager = world.FindObjectOfType<VelmoraGame::TutorialSystem::TutorialManager>(true);
    return manager ? manager->activeTutorialIndex : -1;
}

} // namespace

void AddGameReport(nlohmann::json& report, const engine::World* world) {
    const GameProgress progress = GameProgress::Of(world);
    report["money"] = progress.money;
    report["vehiclesCounted"] = progress.vehiclesCounted;
    report["stars"] = progress.stars;
    report["levels"] = progress.levels;
    AddProgressCounts(report, progress);
    report["tutorialFinished"] = SaveData::IsTutorialFinished();
    report["tutorialStep"] = world ? TutorialStep(*world) : -1;
}
