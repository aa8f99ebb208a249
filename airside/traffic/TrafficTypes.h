#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the junctions, look-ahead rays, traffic control and the cars.
void RegisterTrafficTypes(engine::TypeRegistry& registry);
