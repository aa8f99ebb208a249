#pragma once

#include "airside/aircraft/Aircraft.h"
#include "airside/spots/ReservationSpotHandler.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "airside/vehicles/ProcessGroup.h"
#include "airside/vehicles/ProcessSO.h"
#include "airside/vehicles/VehicleSO.h"
#include "economy/stations/LevelMultiplierConfig.h"
#include "economy/stations/Workstation.h"
#include "economy/vault/Vault.h"
#include "engine/core/World.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "terminal/people/Passenger.h"
#include "terminal/people/PassengerCount.h"
#include "terminal/people/Seat.h"
#include "tests/airside/vehicles/VehicleRig.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Text;
}

namespace aircrafttest {

// What an aircraft announced, in order, with the game time of each.
class Journal : public vehicletest::Journal {
public:
    // Its own callbacks and the base vehicle's, and every step's start and finish.
    void Watch(Aircraft& aircraft);
    int Count(const std::string& what) const;
};

// A station with its vault and its spot handler; every spot is unlocked and its paths exist.
struct Station {
    Workstation* station = nullptr;
    Vault* vault = nullptr;
    ReservationSpotHandler* handler = nullptr;
    std::vector<ReservationSpotVehicle*> spots;
};

struct StationOptions {
    std::string name = "Apron";
    // Spot names: a name containing "Bay" makes a maintenance bay.
    std::vector<std::string> spots{"Stand1"};
    bool triggerable = true;
    int vaultCapacity = 3;
};

Station BuildStation(engine::World& world, const StationOptions& options = {});
engine::SplinePath& AddPath(engine::World& world, const std::string& name, std::vector<glm::vec3> points);
ProcessGroup& AddGroup(engine::World& world, const std::string& id,
                       const std::vector<std::pair<std::string, float>>& steps);
VehicleSO& AddModel(engine::World& world, const std::string& key, int passengers = 0);

// An aircraft as its template builds it: a follower at cruising speed, a gfx, a boarding point and a
// passenger counter (hidden) above it.
struct Plane {
    engine::SceneObject* object = nullptr;
    engine::SplineFollower* follower = nullptr;
    Aircraft* aircraft = nullptr;
    PassengerCount* counter = nullptr;
    engine::Text* counterText = nullptr;
    engine::SceneObject* boardingPoint = nullptr;
};

Plane BuildPlane(engine::World& world, std::vector<VehicleSO*> models = {}, float cruisingSpeed = 6.0F);

// The waiting area with this many seated passengers, registered with the airport.
std::vector<Passenger*> SeatPassengers(testsupport::TestWorld& tw, int count);

// A station, an aircraft with one model and the given steps, initialized for the first spot and
// watched from its first frame.
struct Arrived {
    Journal* journal = nullptr;
    Station station;
    Plane plane;
    engine::SplinePath* spawnPath = nullptr;
};

Arrived Prepare(testsupport::TestWorld& tw, const std::vector<std::pair<std::string, float>>& steps,
                const StationOptions& options = {}, int modelPassengers = 0);

// The sound effect of that name, played through a silent output that counts plays.
struct Sounds {
    explicit Sounds(testsupport::TestWorld& tw, const std::string& name = "aircraft_click");
    std::size_t Plays() const;
    testsupport::TestWorld& world;
};

} // namespace aircrafttest
