#include "airside/traffic/CarRaySystem.h"
#include "airside/traffic/JunctionHandler.h"
#include "airside/vehicles/Vehicle.h"
#include "app/airport/GameTypes.h"
#include "bench/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineNode.h"
#include "engine/spline/SplinePath.h"
#include "engine/tween/TweenSystem.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLoops = 10;
constexpr int kVehiclesPerLoop = 20;
constexpr int kTargetsPerVehicle = 200;
constexpr double kFrameStep = 1.0 / 60.0;

// One block of the airside: a closed loop road and a bypass that leaves it at the Exit node and joins it
// again at the Merge node, a little further on.
struct Block {
    engine::SplinePath* loop = nullptr;
    engine::SplinePath* bypass = nullptr;
};

engine::SplinePath& MakePath(engine::World& world, const std::string& name, std::vector<glm::vec3> points,
                             bool closed) {
    auto* path = world.CreateObject(name).AddComponent<engine::SplinePath>();
    path->SetPoints(std::move(points));
    path->SetClosed(closed);
    return *path;
}

void Join(engine::World& world, const std::string& name, engine::SplinePath& a, int aPoint,
          engine::SplinePath& b, int bPoint) {
    auto* node = world.CreateObject(name).AddComponent<engine::SplineNode>();
    node->AddConnection(a, aPoint);
    node->AddConnection(b, bPoint);
}

Block MakeBlock(engine::World& world, int index) {
    const float z = 60.0F * static_cast<float>(index);
    const std::string suffix = std::to_string(index);
    Block block;
    block.loop = &MakePath(
        world, "Loop" + suffix,
        {{0, 0, z}, {30, 0, z}, {60, 0, z}, {60, 0, z + 30}, {30, 0, z + 30}, {0, 0, z + 30}}, true);
    block.bypass =
        &MakePath(world, "Bypass" + suffix,
                  {{30, 0, z}, {40, 0, z - 10}, {55, 0, z - 10}, {60, 0, z}, {60, 0, z + 10}}, false);
    Join(world, "Exit" + suffix, *block.loop, 1, *block.bypass, 0);
    Join(world, "Merge" + suffix, *block.bypass, 3, *block.loop, 2);
    return block;
}

// A vehicle as the templates build it: follower, vehicle and junction handler on the root, a solid body
// tagged as a car, and a look-ahead volume on a child.
JunctionHandler& MakeVehicle(engine::World& world, const Block& block, int slot) {
    engine::SceneObject& root = world.CreateObject("Vehicle");
    root.SetTag("Car");
    auto* follower = root.AddComponent<engine::SplineFollower>();
    const double start = static_cast<double>(slot) / kVehiclesPerLoop;
    follower->SwitchPath(block.loop, start);
    follower->SetSpeed(6.0F + static_cast<float>(slot % 5));
    auto* vehicle = root.AddComponent<Vehicle>();
    vehicle->splineFollower = follower;
    auto* handler = root.AddComponent<JunctionHandler>();
    handler->vehicle = vehicle;
    vehicle->junctionHandler = handler;
    root.AddComponent<engine::BoxCollider>()->size = {1.0F, 1.0F, 2.0F};

    engine::SceneObject& lookAhead = world.CreateObject("LookAhead");
    lookAhead.transform().SetParent(&root.transform(), false);
    lookAhead.SetLayer(engine::LayerMask::kIgnoreRaycastLayer);
    auto* volume = lookAhead.AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {1.0F, 1.0F, 3.0F};
    volume->center = {0.0F, 0.0F, 2.5F};
    lookAhead.AddComponent<CarRaySystem>();

    // A vehicle that starts between Exit and Merge meets Merge first and stays on the loop there.
    const bool pastExit = start > block.loop->PercentAtPoint(1) && start < block.loop->PercentAtPoint(2);
    std::vector<JunctionTarget> route(kTargetsPerVehicle);
    for (std::size_t i = 0; i < route.size(); ++i) {
        route[i].splinePath = (i % 2 == 0) != pastExit ? block.bypass : block.loop;
    }
    handler->SetTarget(route);
    return *handler;
}

std::size_t TargetsLeft(const std::vector<JunctionHandler*>& handlers) {
    std::size_t left = 0;
    for (const JunctionHandler* handler : handlers) {
        left += handler->junctionTargets.size();
    }
    return left;
}

int Blocked(const engine::World& world) {
    int blocked = 0;
    for (const CarRaySystem* lookAhead : world.FindObjectsOfType<CarRaySystem>()) {
        blocked += lookAhead->inAreaObject.empty() ? 0 : 1;
    }
    return blocked;
}

// 200 vehicles on ten loop roads with bypass junctions, each with a look-ahead volume; faster vehicles
// catch up with slower ones and stop behind them until the way is clear or their release fires.
void BM_TrafficFrame(benchmark::State& state) {
    engine::TypeRegistry types;
    RegisterGameTypes(types);
    engine::WorldSettings settings;
    settings.autosaveIntervalSeconds = 0.0F;
    engine::World world(types, settings);
    world.AddSystem(std::make_unique<engine::TweenSystem>(world));
    world.AddSystem(std::make_unique<engine::PhysicsWorld>(world));
    std::vector<JunctionHandler*> handlers;
    for (int loop = 0; loop < kLoops; ++loop) {
        const Block block = MakeBlock(world, loop);
        for (int slot = 0; slot < kVehiclesPerLoop; ++slot) {
            handlers.push_back(&MakeVehicle(world, block, slot));
        }
    }
    for (int i = 0; i < 600; ++i) {
        world.Step(kFrameStep);
    }

    const std::size_t targetsBefore = TargetsLeft(handlers);
    const std::size_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        world.Step(kFrameStep);
    }
    const auto perFrame = [&](double total) {
        return benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    };
    state.counters["allocations/frame"] = bench::AllocationsPerIteration(allocationsBefore);
    state.counters["switches/frame"] = perFrame(static_cast<double>(targetsBefore - TargetsLeft(handlers)));
    state.counters["blockedAtEnd"] = Blocked(world);
}
BENCHMARK(BM_TrafficFrame)->Unit(benchmark::kMicrosecond);

} // namespace
