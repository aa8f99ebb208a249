#include "app/airport/GameReport.h"

#include "app/airport/GameProgress.h"

#include <nlohmann/json.hpp>

namespace {

// The counters of the player's progress, kept together under "counts".
void AddProgressCounts(nlohmann::json& report, const GameProgress& progress) {
    nlohmann::json& counts = report["counts"];
    counts["tasksClaimed"] = progress.tasksClaimed;
    counts["purchases"] = progress.purchases;
    counts["sideUpgrades"] = progress.sideUpgrades;
}

} // namespace

void AddGameReport(nlohmann::json& report, const engine::World* world) {
    const GameProgress progress = GameProgress::Of(world);
    report["money"] = progress.money;
    report["vehiclesCounted"] = progress.vehiclesCounted;
    report["stars"] = progress.stars;
    report["levels"] = progress.levels;
    AddProgressCounts(report, progress);
}
