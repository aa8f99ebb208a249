#include "app/airport/GameReport.h"

#include "airside/spawn/Spawner.h"
#include "airside/vehicles/VehicleSO.h"
#include "economy/stars/StarSystem.h"
#include "economy/stations/Workstation.h"
#include "engine/core/World.h"
#include "framework/data/SaveData.h"
#include "tutorial/system/TutorialManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

// Every model of the collection counts once, however many spawners list it.
int VehiclesCounted(const engine::World& world) {
    int counted = 0;
    std::vector<const VehicleSO*> seen;
    for (const Spawner* spawner : world.FindObjectsOfType<Spawner>(true)) {
        for (const VehicleSO* model : spawner->vehicleSOs) {
            if (model && std::ranges::find(seen, model) == seen.end()) {
                seen.push_back(model);
                counted += SaveData::GetVehicleCount(model->key);
            }
        }
    }
    return counted;
}

int Stars(const engine::World& world) {
    const StarSystem* stars = world.FindObjectOfType<StarSystem>(true);
    return stars ? stars->GetStar() : 0;
}

int StationLevels(const engine::World& world) {
    int levels = 0;
    for (const Workstation* station : world.FindObjectsOfType<Workstation>(true)) {
        levels += station->currentLevel();
    }
    return levels;
}

// The current step's index, -1 before the first; past the last once the tutorial has finished.
int TutorialStep(const engine::World& world) {
    const auto* manager = world.FindObjectOfType<VelmoraGame::TutorialSystem::TutorialManager>(true);
    return manager ? manager->activeTutorialIndex : -1;
}

} // namespace

void AddGameReport(nlohmann::json& report, const engine::World* world) {
    report["money"] = SaveData::Money();
    report["vehiclesCounted"] = world ? VehiclesCounted(*world) : 0;
    report["stars"] = world ? Stars(*world) : 0;
    report["levels"] = world ? StationLevels(*world) : 0;
    report["tutorialFinished"] = SaveData::IsTutorialFinished();
    report["tutorialStep"] = world ? TutorialStep(*world) : -1;
}
