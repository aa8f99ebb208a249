#pragma once

#include "economy/stations/LevelMultiplierConfig.h"
#include "engine/core/World.h"

#include <array>
#include <glm/vec3.hpp>
#include <ostream>

class CustomerSpawner;
class Line;
class ProgressBarToilet;
class Toilet;
class ToiletController;
class Vault;

namespace engine {
class SceneObject;
}

namespace toilettest {

// A toilet block built in code the way a scene builds it: three cabins (each with a door and an
// indicator of three sub-objects) below the station's spot handler, a vault of two entries, a line
// and a customer spawner. First profit 5; three level ranges of five levels.
struct ToiletRig {
    static constexpr int kCabins = 3;
    static constexpr float kProfit = 5.0F;
    static constexpr int kVaultEntries = 2;

    LevelMultiplierConfig config;
    ToiletController* station = nullptr;
    Vault* vault = nullptr;
    Line* line = nullptr;
    CustomerSpawner* spawner = nullptr;
    engine::SceneObject* spawnPoint = nullptr;
    std::array<Toilet*, kCabins> cabins{};
    std::array<ProgressBarToilet*, kCabins> bars{};

    void Build(engine::World& world, int maxCustomers = 10);
    // Reserves, uses and leaves the cabin, as a customer's graph does.
    void UseCabin(int index);
};

// The indicator's sub-objects at full size: which sign the player sees.
struct Signs {
    bool progress = false;
    bool ready = false;
    bool vaultFull = false;

    bool operator==(const Signs&) const = default;
};
Signs ShownSigns(const ProgressBarToilet& bar);
void PrintTo(const Signs& signs, std::ostream* out);

} // namespace toilettest
