#include "app/airport/GameReport.h"

#include "app/airport/GameProgress.h"
#include "engine/core/World.h"
#include "framework/data/SaveData.h"
#include "tutorial/system/TutorialManager.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace {

// The run's tallies the report always lists, zero when nothing was counted; a new tally is one more
// name here (and its count where it happens).
constexpr std::array<std::string_view, 10> kCountNames{
    "passengersSpawned", "passengersCheckedIn", "passengersBoarded", "toiletVisits",   "cabinsCleaned",
    "busesArrived",      "luggageLoads",        "curbCars",          "subwayArrivals", "carsRented",
};

// The run's tallies and the counters of the player's progress, kept together under "counts".
nlohmann::json Counts(const engine::World* world, const GameProgress& progress) {
    nlohmann::json counts = nlohmann::json::object();
    for (const std::string_view name : kCountNames) {
        counts[std::string(name)] = world ? world->counters().Get(name) : 0;
    }
    counts["tasksClaimed"] = progress.tasksClaimed;
    counts["purchases"] = progress.purchases;
    counts["sideUpgrades"] = progress.sideUpgrades;
    return counts;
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
    report["counts"] = Counts(world, progress);
    report["tutorialFinished"] = SaveData::IsTutorialFinished();
    report["tutorialStep"] = world ? TutorialStep(*world) : -1;
}
