#pragma once

namespace engine {

class TypeRegistry;

// Registers the mesh renderer and the render environment with their fields and operations.
void RegisterRenderTypes(TypeRegistry& registry);

} // namespace engine
