/*
 * Builds the small airside worlds that the aircraft tests run in: stations, paths, step groups,
 * models, planes, seated passengers and a sound output that can be counted. Prepare joins most of
 * these into one aircraft that has been initialized for its stand and has lived through one frame.
 * Objects are created inactive where their components need references first, and switched on once
 * wired. Models, groups and economies are handed to the world's asset database, which owns them,
 * so the returned references last no longer than that world.
 */
#include "tests/airside/aircraft/AircraftRig.h"

#include "airside/aircraft/Airport.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "framework/data/SaveData.h"
#include "terminal/people/WaitingArea.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

namespace aircrafttest {

void Journal::Watch(Aircraft& aircraft) {
    // The base class notes the general vehicle callbacks; the four below are the aircraft's own.
    // Leaving out this call would drop entries such as "arrived" that the tests compare.
    vehicletest::Journal::Watch(aircraft);
    WatchSteps(aircraft);
    const auto note = [this](std::string what) {
        // The text is captured by value, since the listener fires long after the argument of note
        // has gone.
        return engine::Listener<>::Function([this, what] { Note(what); }, this);
    };
    aircraft.OnTouchdown.Add(note("touchdown"));
    aircraft.OnLandingGearOpen.Add(note("gear open"));
    aircraft.OnLandingGearClose.Add(note("gear close"));
    aircraft.OnPassengerBoarded.Add(note("boarded"));
}

int Journal::Count(const std::string& what) const {
    // Matches the whole text, so "started refuel" is not counted under "started".
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [&](const Entry& entry) { return entry.what == what; }));
}

namespace {

engine::SceneObject& Child(engine::World& world, engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& child = world.CreateObject(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

LevelMultiplierConfig& AddEconomy(engine::World& world) {
    auto economy = std::make_unique<LevelMultiplierConfig>();
    economy->firstUpgradeCost = 10.0F;
    economy->firstProductProfit = 2.0F;
    economy->AddLevelRange();
    // Numbers the id by the configs already stored, economy-0, then economy-1, so that several
    // stations in one world get different ids.
    const std::string id =
        "economy-" + std::to_string(world.assets().FindAll<LevelMultiplierConfig>().size());
    return static_cast<LevelMultiplierConfig&>(world.assets().Add(std::move(economy), id));
}

} // namespace

engine::SplinePath& AddPath(engine::World& world, const std::string& name, std::vector<glm::vec3> points) {
    auto* path = world.CreateObject(name).AddComponent<engine::SplinePath>();
    path->SetPoints(std::move(points));
    return *path;
}

Station BuildStation(engine::World& world, const StationOptions& options) {
    Station built;
    engine::SceneObject& root = world.CreateObject(options.name);
    // The station stays inactive until its vault, handler and economy are assigned, so that its
    // components do not come alive half wired.
    root.SetActive(false);
    built.vault = Child(world, root, "Vault").AddComponent<Vault>();
    built.vault->currentMaxCount = options.vaultCapacity;
    // Raises the upper limit when the requested capacity exceeds it and otherwise keeps the
    // default. A capacity of 1 therefore changes only the current limit.
    built.vault->maxCount = std::max(options.vaultCapacity, built.vault->maxCount);
    engine::SceneObject& spots = Child(world, root, "Spots");
    built.handler = spots.AddComponent<ReservationSpotHandler>();
    built.handler->triggerable = options.triggerable;
    for (const std::string& name : options.spots) {
        engine::SceneObject& spotObject = Child(world, spots, name);
        spotObject.SetActive(false);
        auto* spot = spotObject.AddComponent<ReservationSpotVehicle>();
        // The way in ends at (20, 0, 0), exactly where the way out begins, so the two paths join
        // at the stand.
        spot->incomingSpline = AddPath(world, name + "/In", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
        spot->outgoingSpline = AddPath(world, name + "/Out", {{20, 0, 0}, {20, 0, 10}, {20, 0, 20}});
        built.spots.push_back(spot);
    }
    built.station = root.AddComponent<Workstation>();
    built.station->economyConfig = &AddEconomy(world);
    built.station->vault = built.vault;
    built.station->reservationSpotHandler = built.handler;
    root.SetActive(true);
    // Unlocking comes after activation, once the handler is live and its spot objects exist
    // beneath it.
    built.handler->UnlockSpotMax();
    return built;
}

ProcessGroup& AddGroup(engine::World& world, const std::string& id,
                       const std::vector<std::pair<std::string, float>>& steps) {
    auto group = std::make_unique<ProcessGroup>();
    for (const auto& [stepId, duration] : steps) {
        auto step = std::make_unique<ProcessSO>();
        step->processId = stepId;
        step->duration = duration;
        // The database takes ownership and the group just refers to the step. Ids combine both
        // names, as in "group-refuel", so a step name should appear once per group.
        group->processEvents.push_back(
            &static_cast<ProcessSO&>(world.assets().Add(std::move(step), id + "-" + stepId)));
    }
    return static_cast<ProcessGroup&>(world.assets().Add(std::move(group), id));
}

VehicleSO& AddModel(engine::World& world, const std::string& key, int passengers) {
    auto model = std::make_unique<VehicleSO>();
    model->key = key;
    model->vehicleName = key + " liner";
    model->aircraftPassengerCount = passengers;
    model->reward = 100.0F;
    model->templateObject = "Body-" + key;
    // The model refers to its body by name, so a template has to be registered under that same
    // name, for example "Body-jet".
    world.assets().AddTemplate(model->templateObject, {{"name", model->templateObject}});
    return static_cast<VehicleSO&>(world.assets().Add(std::move(model), "model-" + key));
}

Plane BuildPlane(engine::World& world, std::vector<VehicleSO*> models, float cruisingSpeed) {
    Plane plane;
    plane.object = &world.CreateObject("Plane");
    // Inactive during assembly, so the aircraft component wakes with its follower, models and
    // counter already in place.
    plane.object->SetActive(false);
    plane.follower = plane.object->AddComponent<engine::SplineFollower>();
    plane.follower->SetSpeed(cruisingSpeed);
    engine::SceneObject& gfx = Child(world, *plane.object, "Gfx");
    plane.boardingPoint = &Child(world, *plane.object, "Door");
    plane.boardingPoint->transform().SetLocalPosition({2.0F, 0.0F, 0.0F});
    engine::SceneObject& label = Child(world, *plane.object, "Count");
    // Scale zero is the counter's hidden state; the boarding test watches it grow to 1 and shrink
    // back.
    label.transform().SetLocalScale(glm::vec3(0.0F));
    plane.counterText = label.AddComponent<engine::Text>();
    plane.counter = label.AddComponent<PassengerCount>();
    plane.counter->pendingPassengerCountText = plane.counterText;
    plane.aircraft = plane.object->AddComponent<Aircraft>();
    plane.aircraft->splineFollower = plane.follower;
    plane.aircraft->gfx = gfx;
    plane.aircraft->vehicleSOs = std::move(models);
    plane.aircraft->passengerCountUI = plane.counter;
    plane.aircraft->boardingPoint = *plane.boardingPoint;
    plane.object->SetActive(true);
    return plane;
}

// Has to run before the aircraft arrives, because arrival is when waiting passengers are called. A
// count of 0 still creates the airport and an empty waiting area.
std::vector<Passenger*> SeatPassengers(testsupport::TestWorld& tw, int count) {
    auto* area = tw->CreateObject("WaitingArea").AddComponent<WaitingArea>();
    tw->CreateObject("Airport").AddComponent<Airport>()->waitingArea = area;
    std::vector<Passenger*> passengers;
    for (int i = 0; i < count; ++i) {
        const std::string suffix = std::to_string(i + 1);
        auto* seat = tw->CreateObject("Seat" + suffix).AddComponent<Seat>();
        auto* passenger = tw->CreateObject("Passenger" + suffix).AddComponent<Passenger>();
        // Seat and passenger are linked from both sides: the seat is occupied, and the passenger
        // knows which seat to give up.
        seat->Occupy(*passenger);
        passenger->seat = seat;
        passengers.push_back(passenger);
    }
    // One frame lets the new objects start before a test uses them.
    tw.Step();
    return passengers;
}

Arrived Prepare(testsupport::TestWorld& tw, const std::vector<std::pair<std::string, float>>& steps,
                const StationOptions& options, int modelPassengers) {
    Arrived arrived;
    arrived.journal = tw->CreateObject("Journal").AddComponent<Journal>();
    arrived.station = BuildStation(tw.world(), options);
    VehicleSO& model = AddModel(tw.world(), "jet", modelPassengers);
    SaveData::UnlockVehicle(model.key);
    arrived.plane = BuildPlane(tw.world(), {&model});
    arrived.spawnPath = &AddPath(tw.world(), "Runway", {{-40, 0, 0}, {-20, 0, 0}, {0, 0, 0}});
    // Works with the first spot, so the options must name at least one.
    ReservationSpotVehicle& spot = *arrived.station.spots.front();
    // Puts the stand in the state of a reserved one; a later dispatch can then be seen turning it
    // from busy to available.
    spot.MakeBusy();
    arrived.plane.aircraft->Initialize(spot, *arrived.spawnPath, &AddGroup(tw.world(), "group", steps),
                                       *arrived.station.station);
    // Attached after Initialize but before the first frame: what Initialize itself announces is
    // not recorded, what the frame announces is.
    arrived.journal->Watch(*arrived.plane.aircraft);
    tw.Step();
    return arrived;
}

// Keeps a reference to the test world, which must outlive this object.
Sounds::Sounds(testsupport::TestWorld& tw, const std::string& name) : world(tw) {
    auto* source = tw->CreateObject("Effects").AddComponent<engine::AudioSource>();
    // Keeps the source from playing by itself, which would spoil the count.
    source->playOnAwake = false;
    auto* manager = tw->CreateObject("Audio").AddComponent<AudioManager>();
    // A tenth of a second of a constant level on one channel; the tests count plays and do not
    // look at the samples.
    const auto frames = static_cast<std::size_t>(engine::SilentAudioBackend::kSampleRate / 10);
    auto clip = std::make_unique<engine::AudioClip>("click-clip", engine::SilentAudioBackend::kSampleRate, 1,
                                                    std::vector<float>(frames, 0.5F));
    Sound click;
    click.name = name;
    click.clip = static_cast<engine::AudioClip*>(&tw->assets().Add(std::move(clip), "click-clip"));
    manager->sfxSounds = {click};
    manager->sfxSource = source;
}

std::size_t Sounds::Plays() const {
    // The total covers the whole output, not one named sound, so a test should trigger nothing
    // else audible.
    return world->GetSystem<engine::AudioSystem>()->backendAs<engine::SilentAudioBackend>()->totalPlays();
}

} // namespace aircrafttest
