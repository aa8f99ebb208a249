#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the aircraft, the runway and the aircraft collection.
void RegisterAircraftTypes(engine::TypeRegistry& registry);
