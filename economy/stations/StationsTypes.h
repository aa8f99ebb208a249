#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the stations, vaults, upgrade panels, stars and side upgrades.
void RegisterStationsTypes(engine::TypeRegistry& registry);
