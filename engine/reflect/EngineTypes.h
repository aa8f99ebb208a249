#pragma once

namespace engine {

class TypeRegistry;

// Registers the engine's own components and assets.
void RegisterEngineTypes(TypeRegistry& registry);

} // namespace engine
