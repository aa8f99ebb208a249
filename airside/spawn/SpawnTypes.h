#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the spawner and its mappings.
void RegisterSpawnTypes(engine::TypeRegistry& registry);
