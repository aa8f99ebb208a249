/*
 * Takes a snapshot of the player's progress, reading everything afresh on each call and caching
 * nothing. Money and vehicle counts come from SaveData, the other values from components found in
 * the world. A system that is absent gives zero for its value, so a snapshot also works in a world
 * that lacks some of them.
 */
#include "app/airport/GameProgress.h"

#include "airside/spawn/Spawner.h"
#include "airside/vehicles/VehicleSO.h"
#include "economy/rewards/IncomeRV.h"
#include "economy/rewards/PurchaseSystem.h"
#include "economy/stars/SideUpgradeSystem.h"
#include "economy/stars/StarSystem.h"
#include "economy/stations/Workstation.h"
#include "economy/tasks/MultiMiniTaskSystem.h"
#include "economy/tasks/StageSystem.h"
#include "engine/core/World.h"
#include "framework/data/SaveData.h"

#include <algorithm>
#include <vector>

namespace {

// Every model of the collection counts once, however many spawners list it.
int VehiclesCounted(const engine::World& world) {
    int counted = 0;
    std::vector<const VehicleSO*> seen;
    for (const Spawner* spawner : world.FindObjectsOfType<Spawner>(true)) {
        for (const VehicleSO* model : spawner->vehicleSOs) {
            // Counts are stored under the model's key, so adding one per spawner would multiply
            // it: a model with count 3 listed by two spawners adds 3, not 6. Models are compared
            // by address, and null entries are skipped.
            if (model && std::ranges::find(seen, model) == seen.end()) {
                seen.push_back(model);
                counted += SaveData::GetVehicleCount(model->key);
            }
        }
    }
    return counted;
}

// A station still to be bought adds nothing: its first level is not yet the player's.
int StationLevels(const engine::World& world) {
    int levels = 0;
    for (const Workstation* station : world.FindObjectsOfType<Workstation>(true)) {
        if (station->IsUnlocked()) {
            levels += station->currentLevel();
        }
    }
    return levels;
}

int SideUpgradesBought(const engine::World& world) {
    const SideUpgradeSystem* system = world.FindObjectOfType<SideUpgradeSystem>(true);
    if (!system) {
        return 0;
    }
    return static_cast<int>(std::ranges::count_if(
        system->sideUpgrades, [](const SideUpgrade& upgrade) { return upgrade.isPurchased; }));
}

// One running boost is enough; a world without any gives false.
bool BoostRunning(const engine::World& world) {
    const std::vector<IncomeRV*> boosts = world.FindObjectsOfType<IncomeRV>(true);
    return std::ranges::any_of(boosts, [](const IncomeRV* boost) { return boost->isRunning; });
}

} // namespace

GameProgress GameProgress::Of(const engine::World* world) {
    GameProgress progress;
    progress.money = SaveData::Money();
    // Money needs no world and is already set; the other fields keep their defaults.
    if (!world) {
        return progress;
    }
    progress.vehiclesCounted = VehiclesCounted(*world);
    const StarSystem* stars = world->FindObjectOfType<StarSystem>(true);
    progress.stars = stars ? stars->GetStar() : 0;
    progress.levels = StationLevels(*world);
    const MultiMiniTaskSystem* tasks = world->FindObjectOfType<MultiMiniTaskSystem>(true);
    progress.tasksClaimed = tasks ? static_cast<int>(tasks->completedMiniTasks.size()) : 0;
    const PurchaseSystem* purchases = world->FindObjectOfType<PurchaseSystem>(true);
    progress.purchases = purchases ? purchases->currentPurchaseIndex : 0;
    progress.sideUpgrades = SideUpgradesBought(*world);
    const StageSystem* stages = world->FindObjectOfType<StageSystem>(true);
    // The index is zero-based: index 0 is reported as stage 1, which leaves 0 free to mean that
    // there is no stage system.
    progress.stage = stages ? stages->currentStageIndex + 1 : 0;
    progress.boostRunning = BoostRunning(*world);
    return progress;
}
