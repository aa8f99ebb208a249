#pragma once

namespace engine {

class TypeRegistry;

// Registers paths, followers, nodes and their records for authored data.
void RegisterSplineTypes(TypeRegistry& registry);

} // namespace engine
