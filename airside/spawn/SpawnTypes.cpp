/*
 * Makes the spawner, its mapping records and the call button known to the type registry under text
 * keys. SpawnMapper is registered as a struct, and Spawner holds such records by value in
 * spawnMappers. The two components follow with their fields and, for Spawner, the calls that can
 * be made by name.
 */
#include "airside/spawn/SpawnTypes.h"

#include "airside/aircraft/Aircraft.h"
#include "airside/spawn/CallPlaneButton.h"
#include "airside/spawn/Spawner.h"
#include "airside/traffic/Car.h"
#include "airside/vehicles/ProcessGroup.h"
#include "airside/vehicles/VehicleSO.h"
#include "economy/stations/Workstation.h"
#include "engine/reflect/Registration.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void RegisterSpawnTypes(engine::TypeRegistry& registry) {
    registry.Struct<SpawnMapper>("SpawnMapper")
        .Field("reservationId", &SpawnMapper::reservationId)
        .Field("category", &SpawnMapper::category)
        .Field("processGroup", &SpawnMapper::processGroup)
        .Field("workStation", &SpawnMapper::workStation)
        .Field("templateObject", &SpawnMapper::templateObject)
        .Field("splineSpawn", &SpawnMapper::splineSpawn);
    // SpawnAircraft and SpawnCar have no entry; they take a mapper pointer, and the listed
    // variants choose the mapper themselves. SpawnAircraftBay is the same text that Spawner::Start
    // passes to InvokeRepeating, so the two have to stay alike.
    registry.Component<Spawner>("Spawner")
        .Field("dontDestroyOnLoad", &Spawner::dontDestroyOnLoad)
        .Field("spawnMappers", &Spawner::spawnMappers)
        .Field("vehicleSOs", &Spawner::vehicleSOs)
        .Field("newlySpawned", &Spawner::newlySpawned)
        .Operation("SpawnVehicle", &Spawner::SpawnVehicle)
        .Operation("SpawnAircraftRandom", &Spawner::SpawnAircraftRandom)
        .Operation("RequestAircraft", &Spawner::RequestAircraft)
        .Operation("RequestRentCar", &Spawner::RequestRentCar)
        .Operation("SpawnAircraftApron", &Spawner::SpawnAircraftApron)
        .Operation("SpawnAircraftBay", &Spawner::SpawnAircraftBay)
        .Operation("SpawnRentCar", &Spawner::SpawnRentCar);
    // Only settings and references are listed; shownFraction_ and noticeSequence_ are private
    // state that the component manages itself.
    registry.Component<CallPlaneButton>("CallPlaneButton")
        .Field("spawner", &CallPlaneButton::spawner)
        .Field("cooldownShade", &CallPlaneButton::cooldownShade)
        .Field("notice", &CallPlaneButton::notice)
        .Field("noticeText", &CallPlaneButton::noticeText)
        .Field("noticeSeconds", &CallPlaneButton::noticeSeconds)
        .Field("noFreeStandText", &CallPlaneButton::noFreeStandText)
        .Field("cooldownText", &CallPlaneButton::cooldownText);
}
