#pragma once

namespace engine {

class TypeRegistry;

// Registers navigation surfaces, obstacles, build settings and agents for authored data.
void RegisterNavTypes(TypeRegistry& registry);

} // namespace engine
