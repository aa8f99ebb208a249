/*
 * Turns a spawn request into a vehicle bound to a reserved spot. A request picks a SpawnMapper, by
 * id or at random within a category, then SpawnAircraft or SpawnCar takes a free spot and Spawn
 * builds the vehicle. Aircraft share one cooldown gate, so the repeating bay spawn, the player's
 * calls and the named calls hold one another up; cars pass without it. Null means that nothing was
 * spawned, and RequestAircraft may also raise OnAircraftRefused. The rental key spawns nothing
 * here and only raises OnRentCarRequested.
 */
#include "airside/spawn/Spawner.h"

#include "airside/aircraft/Aircraft.h"
#include "airside/aircraft/RunwayManager.h"
#include "airside/spots/ReservationSpotHandler.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "airside/traffic/Car.h"
#include "airside/vehicles/VehicleSO.h"
#include "economy/stations/Workstation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/spline/SplinePath.h"
#include "engine/tween/Tween.h"
#include "framework/data/SaveData.h"
#include "framework/util/ExtensionMethods.h"

#include <algorithm>
#include <cctype>

namespace {

// Ordinal comparison, ignoring the case of ASCII letters.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The cast is needed because std::tolower is undefined for a negative char other than EOF;
    // texts of unequal length compare as different.
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Station, handler, trigger flag and a free spot must all be there. It asks for the first free
// spot, not a random one, so a mere check draws no random number.
bool CanTakeVehicle(const SpawnMapper& mapper) {
    const Workstation* station = mapper.workStation.Get();
    ReservationSpotHandler* handler = station ? station->reservationSpotHandler.Get() : nullptr;
    return handler && handler->triggerable && handler->GetAvailableSpotFirst();
}

} // namespace

void Spawner::ChildAwake() {
    // Done before the loop, so that the starter model already reads back as unlocked there.
    SaveData::UnlockVehicle(kStarterModel);
    for (VehicleSO* model : vehicleSOs) {
        if (model) {
            model->locked = !SaveData::IsVehicleUnlocked(model->key);
        }
    }
}

void Spawner::Start() {
    // Due at 1 s, 6 s, 11 s and so on; a turn that falls in another aircraft's cooldown brings
    // nothing and is not made up.
    InvokeRepeating("SpawnAircraftBay", kFirstBaySeconds, kBayIntervalSeconds);
}

void Spawner::Update() {
    if (engine::Input::GetKeyDown(engine::Key::E)) {
        RequestRentCar();
    }
    if (engine::Input::GetKeyDown(engine::Key::R)) {
        RequestAircraft();
    }
}

void Spawner::SpawnVehicle(std::string reservationId) {
    // Both special ids have to be written in lower case, while the mapper lookup ignores case.
    if (reservationId == "randomaircraft") {
        SpawnAircraftRandom();
        return;
    }
    const SpawnMapper* mapper = GetSpawnMapperById(reservationId);
    if (reservationId == "lot") {
        SpawnCar(mapper);
    } else {
        SpawnAircraft(mapper);
    }
}

Aircraft* Spawner::SpawnAircraftRandom() {
    return SpawnAircraft(GetSpawnMapperByCategoryRandom("aircraft"));
}

Aircraft* Spawner::RequestAircraft() {
    const bool freeStand = HasFreeSpotFor("aircraft");
    const bool coolingDown = newlySpawned;
    Aircraft* aircraft = SpawnAircraftRandom();
    // A lack of free spots wins over the cooldown when both hold. A failure with neither cause,
    // such as a missing template, is logged by Spawn and not reported as a refusal.
    if (!aircraft && (!freeStand || coolingDown)) {
        OnAircraftRefused.Invoke(freeStand ? AircraftRefusal::Cooldown : AircraftRefusal::NoFreeStand);
    }
    return aircraft;
}

float Spawner::CooldownRemaining() const {
    if (!newlySpawned) {
        return 0.0F;
    }
    // The flag is cleared by a delayed call, which may come just after the end time, so a negative
    // rest is cut to 0.
    return static_cast<float>(std::max(0.0, cooldownEndsAt_ - world().time().unscaledTime()));
}

Aircraft* Spawner::SpawnAircraftApron() {
    return SpawnAircraft(GetSpawnMapperById("apron"));
}

Aircraft* Spawner::SpawnAircraftBay() {
    return SpawnAircraft(GetSpawnMapperById("bay"));
}

Car* Spawner::SpawnRentCar() {
    return SpawnCar(GetSpawnMapperById("lot"));
}

void Spawner::RequestRentCar() {
    OnRentCarRequested.Invoke();
}

const SpawnMapper* Spawner::GetSpawnMapperById(std::string_view id) const {
    const auto found = std::ranges::find_if(
        spawnMappers, [id](const SpawnMapper& mapper) { return EqualsIgnoreCase(mapper.reservationId, id); });
    // The first match wins, and the pointer goes into spawnMappers, so it must not be kept across
    // a change to that vector.
    return found != spawnMappers.end() ? &*found : nullptr;
}

const SpawnMapper* Spawner::GetSpawnMapperByCategoryRandom(std::string_view category) const {
    std::vector<const SpawnMapper*> candidates;
    for (const SpawnMapper& mapper : spawnMappers) {
        if (EqualsIgnoreCase(mapper.category, category) && CanTakeVehicle(mapper)) {
            candidates.push_back(&mapper);
        }
    }
    return ExtensionMethods::Random(candidates);
}

bool Spawner::HasFreeSpotFor(std::string_view category) const {
    return std::ranges::any_of(spawnMappers, [category](const SpawnMapper& mapper) {
        return EqualsIgnoreCase(mapper.category, category) && CanTakeVehicle(mapper);
    });
}

ReservationSpotVehicle* Spawner::FreeSpot(const SpawnMapper& mapper) {
    const Workstation* station = mapper.workStation.Get();
    ReservationSpotHandler* handler = station ? station->reservationSpotHandler.Get() : nullptr;
    if (!handler) {
        engine::Log::Error("Spawn mapping '" + mapper.reservationId + "' has no station with spots.");
        return nullptr;
    }
    // The cast gives null both for no free spot and for a spot of another kind.
    return dynamic_cast<ReservationSpotVehicle*>(handler->GetAvailableSpotRandom());
}

// Path, template and vehicle are checked before anything is bound to the spot, and MakeBusy comes
// last, so a failed spawn leaves the spot free. Activation is left to others: ActivateSoon for
// aircraft, Vale::SendCar for a rental car.
template <class V>
V* Spawner::Spawn(const SpawnMapper& mapper, ReservationSpotVehicle& spot, std::string_view namePrefix) {
    engine::SplinePath* path = mapper.splineSpawn.Get();
    if (!path) {
        engine::Log::Error("Spawn mapping '" + mapper.reservationId + "' has no spawn path.");
        return nullptr;
    }
    engine::SceneObject* object = world().InstantiateTemplate(mapper.templateObject);
    if (!object) {
        engine::Log::Error("Spawn mapping '" + mapper.reservationId + "' names no template '" +
                           mapper.templateObject + "'.");
        return nullptr;
    }
    object->transform().SetPosition(transform().position());
    object->transform().SetRotation(glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    V* vehicle = object->GetComponent<V>();
    if (!vehicle) {
        engine::Log::Error("Template '" + mapper.templateObject + "' carries no vehicle of the mapped kind.");
        world().Destroy(*object);
        return nullptr;
    }
    vehicle->Initialize(spot, *path, mapper.processGroup, *mapper.workStation);
    object->SetName(std::string(namePrefix) + spot.sceneObject().name());
    spot.MakeBusy();
    return vehicle;
}

Aircraft* Spawner::SpawnAircraft(const SpawnMapper* mapper) {
    if (!mapper || newlySpawned) {
        return nullptr;
    }
    ReservationSpotVehicle* spot = FreeSpot(*mapper);
    if (!spot) {
        return nullptr;
    }
    RunwayManager& runway = *RunwayManager::Instance();
    // Consulted for every aircraft; it never says no.
    if (runway.IsRunwayBusy()) {
        return nullptr;
    }
    Aircraft* aircraft = Spawn<Aircraft>(*mapper, *spot, "Aircraft ");
    if (!aircraft) {
        return nullptr;
    }
    runway.AddAircraftToRunway(*aircraft);
    aircraft->reservationID = mapper->reservationId;
    spot->aircraft = *aircraft;
    // Reached only on success, so a failed attempt does not hold up the next one.
    StartCooldown();
    ActivateSoon(*aircraft);
    return aircraft;
}

Car* Spawner::SpawnCar(const SpawnMapper* mapper) {
    if (!mapper) {
        return nullptr;
    }
    ReservationSpotVehicle* spot = FreeSpot(*mapper);
    if (!spot) {
        return nullptr;
    }
    Car* car = Spawn<Car>(*mapper, *spot, "Car ");
    if (car) {
        car->reservationID = mapper->reservationId;
    }
    return car;
}

// Real time: a paused or slowed game does not stretch the gap.
void Spawner::StartCooldown() {
    // The flag is what blocks spawns; the end time serves only CooldownRemaining.
    newlySpawned = true;
    cooldownEndsAt_ = world().time().unscaledTime() + kCooldownSeconds;
    const engine::Ref<Spawner> self(*this);
    engine::Tween::DelayedCall(kCooldownSeconds, [self] {
        if (Spawner* spawner = self.Get()) {
            spawner->newlySpawned = false;
        }
    }).SetLink(*this);
}

void Spawner::ActivateSoon(Vehicle& vehicle) {
    // Held as a Ref because the object may be destroyed in the 0.01 s before the call.
    const engine::Ref<engine::SceneObject> object(vehicle.sceneObject());
    engine::Tween::DelayedCall(kActivateDelaySeconds, [object] {
        if (engine::SceneObject* spawned = object.Get()) {
            spawned->SetActive(true);
        }
    }).SetLink(vehicle.sceneObject());
}
