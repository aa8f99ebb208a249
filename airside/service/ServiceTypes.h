#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the buses, the luggage service and the ground crew.
void RegisterServiceTypes(engine::TypeRegistry& registry);
