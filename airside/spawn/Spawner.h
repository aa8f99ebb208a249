#pragma once

#include "airside/spawn/SpawnMapper.h"
#include "engine/reflect/Callback.h"
#include "framework/events/SingletonComponent.h"

#include <string>
#include <string_view>
#include <vector>

class Aircraft;
class Car;
class ReservationSpotVehicle;
class Vehicle;
class VehicleSO;

// Why a player's call for an aircraft brought none.
enum class AircraftRefusal { NoFreeStand, Cooldown };

// The one place where aircraft and cars come into the world: it picks a free spot of the mapped
// station, spawns the vehicle for it and reserves it. Aircraft spawns are kept 3 s apart; a vehicle is
// sent to a maintenance bay every 5 s.
class Spawner : public VelmoraGame::Singleton::SingletonComponent<Spawner> {
public:
    static constexpr float kCooldownSeconds = 3.0F;
    static constexpr float kActivateDelaySeconds = 0.01F;
    static constexpr float kFirstBaySeconds = 1.0F;
    static constexpr float kBayIntervalSeconds = 5.0F;
    // Unlocked on every start, so that some model is always available.
    static constexpr std::string_view kStarterModel = "minibuswatergreen";

    std::vector<SpawnMapper> spawnMappers;
    // Every collectable model.
    std::vector<VehicleSO*> vehicleSOs;
    // True for 3 s (real time) after each aircraft spawn.
    bool newlySpawned = false;
    // A player's call (R, the Call Plane button) that brought nothing, and why.
    engine::Callback<AircraftRefusal> OnAircraftRefused;
    // A player's call (E, the Rent Car button) for a rental car sooner; the rental valets answer it.
    engine::Callback<> OnRentCarRequested;

    void SpawnVehicle(std::string reservationId);
    Aircraft* SpawnAircraftRandom();
    // The player's call: an aircraft at a random free spot, or the reason told to OnAircraftRefused.
    Aircraft* RequestAircraft();
    // Seconds of real time until aircraft may spawn again; 0 when they may now.
    float CooldownRemaining() const;
    Aircraft* SpawnAircraftApron();
    Aircraft* SpawnAircraftBay();
    Car* SpawnRentCar();
    // The player's call for a rental car: the valet sends one through the barrier, so a car spawned
    // here on its own would stand unsent and keep its lot forever.
    void RequestRentCar();
    Aircraft* SpawnAircraft(const SpawnMapper* mapper);
    Car* SpawnCar(const SpawnMapper* mapper);
    const SpawnMapper* GetSpawnMapperById(std::string_view id) const;
    const SpawnMapper* GetSpawnMapperByCategoryRandom(std::string_view category) const;
    // Whether a station of the category has a free spot now; draws no random number.
    bool HasFreeSpotFor(std::string_view category) const;

protected:
    void ChildAwake() override;
    void Start() override;
    void Update() override;

private:
    // A random free vehicle spot of the mapper's station, or none.
    static ReservationSpotVehicle* FreeSpot(const SpawnMapper& mapper);
    // The template at the spawner's place, its vehicle initialized for the spot, the spot reserved.
    template <class V>
    V* Spawn(const SpawnMapper& mapper, ReservationSpotVehicle& spot, std::string_view namePrefix);
    void StartCooldown();

    double cooldownEndsAt_ = 0.0;
    static void ActivateSoon(Vehicle& vehicle);
};
