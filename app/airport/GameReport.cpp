#include "app/airport/GameReport.h"

#include "airside/spawn/Spawner.h"
#include "airside/vehicles/VehicleSO.h"
#include "economy/stars/StarSystem.h"
#include "economy/stations/Workstation.h"
#include "engine/core/World.h"
#include "framework/data/SaveData.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace {

// The run's tallies the report always lists, zero when nothing was counted; a new tally is one more
// name here (and its count where it happens).
constexpr std::array<std::string_view, 5> kCountNames{
    "passengersSpawned", "passengersCheckedIn", "passengersBoarded", "toiletVisits", "cabinsCleaned",
};

nlohmann::json Counts(const engine::World* world) {
    nlohmann::json counts = nlohmann::json::object();
    for (const std::string_view name : kCountNames) {
        counts[std::string(name)] = world ? world->counters().Get(name) : 0;
    }
    return counts;
}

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

} // namespace

void AddGameReport(nlohmann::json& report, const engine::World* world) {
    report["money"] = SaveData::Money();
    report["vehiclesCounted"] = world ? VehiclesCounted(*world) : 0;
    report["stars"] = world ? Stars(*world) : 0;
    report["levels"] = world ? StationLevels(*world) : 0;
    report["counts"] = Counts(world);
}
