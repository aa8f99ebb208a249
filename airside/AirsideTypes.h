#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the airside components (vehicles, spots, aircraft, traffic) under their game names.
void RegisterAirsideTypes(engine::TypeRegistry& registry);
