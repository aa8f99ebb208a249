#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class World;
}

// Adds the player's state to a run report: money, the vehicles counted into the collection, the
// airport's stars, the sum of the station levels of the world's scenes and, under "counts", the tasks
// claimed, expansions bought and side upgrades bought (zeros but the money without a world).
void AddGameReport(nlohmann::json& report, const engine::World* world);
