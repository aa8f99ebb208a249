#pragma once

namespace engine {

class TypeRegistry;

// Colliders for scene data.
void RegisterPhysicsTypes(TypeRegistry& registry);

} // namespace engine
