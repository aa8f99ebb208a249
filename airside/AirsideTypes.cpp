#include "airside/AirsideTypes.h"

#include "airside/aircraft/AircraftTypes.h"
#include "airside/effects/EffectsTypes.h"
#include "airside/service/ServiceTypes.h"
#include "airside/spawn/SpawnTypes.h"
#include "airside/spots/SpotsTypes.h"
#include "airside/traffic/TrafficTypes.h"
#include "airside/vehicles/VehiclesTypes.h"

// Bases before the types that derive from them: vehicles before the cars and aircraft.
void RegisterAirsideTypes(engine::TypeRegistry& registry) {
    RegisterSpotsTypes(registry);
    RegisterVehiclesTypes(registry);
    RegisterTrafficTypes(registry);
    RegisterEffectsTypes(registry);
    RegisterAircraftTypes(registry);
    RegisterSpawnTypes(registry);
    RegisterServiceTypes(registry);
}
