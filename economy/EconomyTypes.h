#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the economy: stations, vaults, panels, stars, tasks, stages, pops, purchases and rewards.
void RegisterEconomyTypes(engine::TypeRegistry& registry);
