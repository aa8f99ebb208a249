#pragma once

#include "airside/spots/ReservationSpotVehicle.h"
#include "airside/vehicles/AtcConrol.h"
#include "airside/vehicles/ProcessGroup.h"
#include "airside/vehicles/ProcessSO.h"
#include "airside/vehicles/ProgressBarVehicle.h"
#include "airside/vehicles/Vehicle.h"
#include "airside/vehicles/VehicleSO.h"
#include "economy/stations/LevelMultiplierConfig.h"
#include "economy/stations/Workstation.h"
#include "economy/vault/Vault.h"
#include "engine/core/World.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/Slider.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <utility>
#include <vector>

namespace vehicletest {

// Behaves as the aircraft does towards its bar and its station: ready when its "departing" step ends,
// and dispatched by a tap only while ready and while the station's vault has room.
class DispatchableVehicle : public Vehicle {
public:
    bool ready = false;
    bool dispatched = false;

    void Initialize(ReservationSpotVehicle& spot, engine::SplinePath& splineSpawn, ProcessGroup* group,
                    Workstation& workstation) override;
    void MakeVehicleReady() override { ready = true; }
    void OnClick() override;
    // Backs out of the stand the way it came in and ramps up.
    void StartLeavingPeriod() override;
};

// What a vehicle, its steps and its station announced, in order, with the game time of each.
class Journal : public engine::Component {
public:
    struct Entry {
        std::string what;
        double time = 0.0;
    };
    std::vector<Entry> entries;

    void Note(std::string what);
    void Watch(Vehicle& vehicle);
    // Every step of the vehicle as "started <id>" and "finished <id>".
    void WatchSteps(Vehicle& vehicle);
    std::vector<std::string> Names() const;
    double TimeOf(const std::string& what) const;

private:
    void Clicked() { Note("clicked"); }
    void Arrived() { Note("arrived"); }
    void Leaving() { Note("leaving"); }
    void Final() { Note("final"); }
};

// A station with its vault (capacity one unless told) and its air-traffic control (locked unless told),
// one busy stand with its paths in and out, and a vehicle on a follower with a progress bar that shows
// its progress group and hides its ready and vault-full groups.
struct Rig {
    engine::World* world = nullptr;
    LevelMultiplierConfig* economy = nullptr;
    Workstation* station = nullptr;
    Vault* vault = nullptr;
    AtcConrol* atc = nullptr;
    ReservationSpotVehicle* spot = nullptr;
    engine::SplinePath* spawnPath = nullptr;
    engine::SplinePath* outgoingPath = nullptr;
    engine::SceneObject* vehicleObject = nullptr;
    engine::SplineFollower* follower = nullptr;
    DispatchableVehicle* vehicle = nullptr;
    engine::SceneObject* gfx = nullptr;
    ProgressBarVehicle* bar = nullptr;
    engine::Slider* slider = nullptr;
    engine::SceneObject* progressUI = nullptr;
    engine::SceneObject* readyUI = nullptr;
    engine::SceneObject* vaultFullUI = nullptr;

    float Scale(const engine::SceneObject* group) const;
};

struct RigOptions {
    float cruisingSpeed = 4.0F;
    int vaultCapacity = 1;
    bool withAtc = false;
    bool withBar = true;
    std::vector<VehicleSO*> models;
};

// A step asset, added to the world's assets under a unique id.
ProcessSO& AddStep(engine::World& world, const std::string& id, float duration);
ProcessGroup& AddGroup(engine::World& world, const std::string& id, std::vector<ProcessSO*> steps);
VehicleSO& AddModel(engine::World& world, const std::string& key, std::string templateName = {});

// The vehicle is built active (its model chosen, its cruising speed read) but not yet initialized.
Rig BuildRig(engine::World& world, const RigOptions& options = {});

struct Served {
    Journal* journal = nullptr;
    Rig rig;
};

// A rig whose vehicle is initialized with these steps (id, seconds), watched by a journal made before
// the vehicle, a few frames on so that its bar has subscribed to the steps.
Served Serve(testsupport::TestWorld& tw, const std::vector<std::pair<std::string, float>>& steps,
             const RigOptions& options = {});

} // namespace vehicletest
