#pragma once

namespace engine {
class World;
}

// The player's progress as the run report and the timeline show it, read from the world's scenes.
struct GameProgress {
    float money = 0.0F;
    int vehiclesCounted = 0;
    int stars = 0;
    // The sum of the station levels.
    int levels = 0;
    int tasksClaimed = 0;
    int purchases = 0;
    int sideUpgrades = 0;
    // 1-based, 0 without a stage system.
    int stage = 0;
    bool boostRunning = false;

    // Money alone without a world.
    static GameProgress Of(const engine::World* world);
};
