/*
 * Supplies the vehicle, the journal and the scene-building helpers that the vehicle tests share. A
 * DispatchableVehicle turns ready when its "departing" step finishes, and a tap accepted after
 * that pays the station and sends it off. The journal listens to the vehicle and its steps and
 * stamps each event with game time. BuildRig wires station, stand, vehicle and bar together in
 * code, and Serve goes on to add steps, initialize the vehicle and attach the journal. Rig holds
 * plain pointers to objects and assets of the world, so it must not be used after that world is
 * gone.
 */
#include "tests/airside/vehicles/VehicleRig.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <memory>

namespace vehicletest {

void DispatchableVehicle::Initialize(ReservationSpotVehicle& spot, engine::SplinePath& splineSpawn,
                                     ProcessGroup* group, Workstation& workstation) {
    // The base call comes first because it fills the process list searched below. With no
    // "departing" step nothing is hooked up, and the vehicle never turns ready by itself.
    Vehicle::Initialize(spot, splineSpawn, group, workstation);
    const auto departing = std::find_if(processes.begin(), processes.end(),
                                        [](const Process& step) { return step.id == "departing"; });
    if (departing != processes.end()) {
        departing->OnFinished.Add<&DispatchableVehicle::MakeVehicleReady>(*this);
    }
}

void DispatchableVehicle::OnClick() {
    // Runs before the checks, so refused taps are announced too.
    Vehicle::OnClick();
    const Workstation* station = targetWorkstation.Get();
    // A vehicle without a station is not held back by a vault.
    if (!ready || (station && station->IsVaultMaxed())) {
        return;
    }
    // The qualified call reaches the base version, which deposits the station's profit in the
    // vault. An unqualified call would only set the ready flag again and pay nothing.
    Vehicle::MakeVehicleReady();
    StartLeavingPeriod();
    // Cleared so that a further tap cannot pay and leave a second time.
    ready = false;
    dispatched = true;
}

void DispatchableVehicle::StartLeavingPeriod() {
    // The base moves the follower to the outgoing path at the same percent and frees the stand.
    // Direction is switched next, before following resumes, so the half-second ramp already runs
    // backwards.
    Vehicle::StartLeavingPeriod();
    ToggleDirection();
    ToggleFollow(true, 0.5F);
}

void Journal::Note(std::string what) {
    // Events noted within one frame share the same time, which lets tests compare times exactly
    // when one step hands over to the next.
    entries.push_back({std::move(what), world().time().time()});
}

void Journal::Watch(Vehicle& vehicle) {
    vehicle.OnClicked.Add<&Journal::Clicked>(*this);
    vehicle.OnArrivedAtSpot.Add<&Journal::Arrived>(*this);
    vehicle.OnLeavingFromSpot.Add<&Journal::Leaving>(*this);
    vehicle.OnApproachingFinalDestination.Add<&Journal::Final>(*this);
}

// Call this after Initialize, since only the steps present now get listeners. The id is copied
// into each lambda, so the entry's text does not depend on the step object later.
void Journal::WatchSteps(Vehicle& vehicle) {
    for (Process& step : vehicle.processes) {
        const std::string id = step.id;
        step.OnStarted.Add(engine::Listener<>::Function([this, id] { Note("started " + id); }, this));
        step.OnFinished.Add(engine::Listener<>::Function([this, id] { Note("finished " + id); }, this));
    }
}

std::vector<std::string> Journal::Names() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries) {
        names.push_back(entry.what);
    }
    return names;
}

// Returns the time of the first match, so a repeated entry such as "clicked" gives its earliest
// time. The -1 for no match cannot be mistaken for a game time.
double Journal::TimeOf(const std::string& what) const {
    for (const Entry& entry : entries) {
        if (entry.what == what) {
            return entry.time;
        }
    }
    return -1.0;
}

float Rig::Scale(const engine::SceneObject* group) const {
    // Reads x alone, which stands for the whole group as long as it is scaled evenly.
    return group->transform().localScale().x;
}

ProcessSO& AddStep(engine::World& world, const std::string& id, float duration) {
    auto step = std::make_unique<ProcessSO>();
    step->processId = id;
    step->duration = duration;
    // The count is taken before the new step is added, which keeps ids apart even when step names
    // repeat: in a world with no steps yet, "refuel" then "clean" become "step-refuel-0" and
    // "step-clean-1".
    const std::string assetId =
        "step-" + id + "-" + std::to_string(world.assets().FindAll<ProcessSO>().size());
    return static_cast<ProcessSO&>(world.assets().Add(std::move(step), assetId));
}

// The id is used as given, so the caller keeps it unique within the world. Null entries in steps
// are kept, which lets a test build a faulty group.
ProcessGroup& AddGroup(engine::World& world, const std::string& id, std::vector<ProcessSO*> steps) {
    auto group = std::make_unique<ProcessGroup>();
    group->processEvents = std::move(steps);
    return static_cast<ProcessGroup&>(world.assets().Add(std::move(group), id));
}

VehicleSO& AddModel(engine::World& world, const std::string& key, std::string templateName) {
    auto model = std::make_unique<VehicleSO>();
    // The key serves as save-data key, display name and part of the asset id.
    model->key = key;
    model->vehicleName = key;
    model->templateObject = std::move(templateName);
    return static_cast<VehicleSO&>(world.assets().Add(std::move(model), "model-" + key));
}

namespace {

engine::SceneObject& Child(engine::World& world, engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& child = world.CreateObject(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

engine::SplinePath& AddPath(engine::World& world, const std::string& name, std::vector<glm::vec3> points) {
    auto* path = world.CreateObject(name).AddComponent<engine::SplinePath>();
    path->SetPoints(std::move(points));
    return *path;
}

void BuildStation(engine::World& world, Rig& rig, const RigOptions& options) {
    auto economy = std::make_unique<LevelMultiplierConfig>();
    economy->firstUpgradeCost = 10.0F;
    economy->firstProductProfit = 2.0F;
    economy->AddLevelRange();
    rig.economy = &static_cast<LevelMultiplierConfig&>(world.assets().Add(
        std::move(economy),
        "economy-" + std::to_string(world.assets().FindAll<LevelMultiplierConfig>().size())));

    engine::SceneObject& root = world.CreateObject("Station");
    // Kept inactive until vault, tower and economy are connected, so that no component wakes up
    // half wired.
    root.SetActive(false);
    rig.vault = Child(world, root, "Vault").AddComponent<Vault>();
    rig.vault->currentMaxCount = options.vaultCapacity;
    // Raises the upper limit when the requested capacity exceeds it, and never lowers it.
    rig.vault->maxCount = std::max(options.vaultCapacity, rig.vault->maxCount);
    engine::SceneObject& tower = Child(world, root, "Tower");
    rig.atc = tower.AddComponent<AtcConrol>();
    rig.atc->SetEnabled(options.withAtc);
    rig.station = root.AddComponent<Workstation>();
    rig.station->economyConfig = rig.economy;
    rig.station->vault = rig.vault;
    rig.station->atcConrol = rig.atc;
    root.SetActive(true);

    // The outgoing path starts where the incoming one ends, and both cover 20 units, so a percent
    // means the same distance on either: 0.9 is 18 units.
    rig.spawnPath = &AddPath(world, "In", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    rig.outgoingPath = &AddPath(world, "Out", {{20, 0, 0}, {20, 0, 10}, {20, 0, 20}});
    engine::SceneObject& stand = world.CreateObject("Stand");
    rig.spot = stand.AddComponent<ReservationSpotVehicle>();
    rig.spot->incomingSpline = rig.spawnPath;
    rig.spot->outgoingSpline = rig.outgoingPath;
    // Leaves the stand taken, as for a vehicle on its way in; leaving later turns it back to
    // Available.
    rig.spot->Unlock();
    rig.spot->MakeBusy();
}

void BuildBar(engine::World& world, Rig& rig) {
    engine::SceneObject& barObject = Child(world, *rig.vehicleObject, "Bar");
    rig.slider = Child(world, barObject, "Slider").AddComponent<engine::Slider>();
    rig.progressUI = &Child(world, barObject, "Progress");
    rig.readyUI = &Child(world, barObject, "Ready");
    rig.vaultFullUI = &Child(world, barObject, "VaultFull");
    // These two groups are hidden by zero scale and stay active objects.
    rig.readyUI->transform().SetLocalScale(glm::vec3(0.0F));
    rig.vaultFullUI->transform().SetLocalScale(glm::vec3(0.0F));
    rig.bar = barObject.AddComponent<ProgressBarVehicle>();
    rig.bar->vehicle = rig.vehicle;
    rig.bar->slider = rig.slider;
    rig.bar->progressUI = rig.progressUI;
    rig.bar->readyUI = rig.readyUI;
    rig.bar->vaultFullUI = rig.vaultFullUI;
}

} // namespace

Rig BuildRig(engine::World& world, const RigOptions& options) {
    Rig rig;
    rig.world = &world;
    BuildStation(world, rig, options);
    rig.vehicleObject = &world.CreateObject("Vehicle");
    // The model is chosen and the cruising speed read on activation, so follower, gfx, model list
    // and bar must all be set while the object is inactive.
    rig.vehicleObject->SetActive(false);
    rig.follower = rig.vehicleObject->AddComponent<engine::SplineFollower>();
    rig.follower->SetSpeed(options.cruisingSpeed);
    rig.gfx = &Child(world, *rig.vehicleObject, "Gfx");
    // The offset lets a test tell a model placed at gfx from one placed at the vehicle's root.
    rig.gfx->transform().SetLocalPosition({0.0F, 1.0F, 0.0F});
    rig.vehicle = rig.vehicleObject->AddComponent<DispatchableVehicle>();
    rig.vehicle->splineFollower = rig.follower;
    rig.vehicle->gfx = rig.gfx;
    rig.vehicle->vehicleSOs = options.models;
    if (options.withBar) {
        BuildBar(world, rig);
    }
    rig.vehicleObject->SetActive(true);
    return rig;
}

Served Serve(testsupport::TestWorld& tw, const std::vector<std::pair<std::string, float>>& steps,
             const RigOptions& options) {
    Served served;
    served.journal = tw->CreateObject("Journal").AddComponent<Journal>();
    served.rig = BuildRig(tw.world(), options);
    std::vector<ProcessSO*> list;
    for (const auto& [id, duration] : steps) {
        list.push_back(&AddStep(tw.world(), id, duration));
    }
    // The group id is fixed, so call Serve once per world.
    ProcessGroup& group = AddGroup(tw.world(), "group", list);
    served.rig.vehicle->Initialize(*served.rig.spot, *served.rig.spawnPath, &group, *served.rig.station);
    // Attached after Initialize, which creates the steps to be watched.
    served.journal->Watch(*served.rig.vehicle);
    served.journal->WatchSteps(*served.rig.vehicle);
    tw.Step(2);
    return served;
}

} // namespace vehicletest
