#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the vehicles, their service processes, progress bars and air-traffic control.
void RegisterVehiclesTypes(engine::TypeRegistry& registry);
