/*
 * Times the physics side of a frame in hand-built worlds: dense moving traffic with rays, a mostly
 * still level with a few walkers, and single ray queries. Each case registers the game's types,
 * adds the physics system and only then creates the colliders. The small components move objects
 * or cast rays from inside the world's own step, so the two frame cases time nothing but stepping.
 * Those two step 120 frames first and count allocations from there on, while the ray case steps
 * once and then queries a scene that stands still.
 */
#include "app/airport/GameTypes.h"
#include "bench/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerListener.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace {

// Drives round a ring in its updates, as vehicles on their paths do, and counts what its look-ahead
// volume meets.
class RingDriver : public engine::Component, public engine::TriggerListener {
public:
    float radius = 30.0F;
    float angle = 0.0F;
    float angularSpeed = 0.3F;
    // Not owned and not checked for null: it must be set before the first trigger callback. All
    // cars of a world share one counter.
    int* events = nullptr;

    void OnTriggerEnter(engine::Collider&) override { ++*events; }
    void OnTriggerExit(engine::Collider&) override { ++*events; }

protected:
    void Update() override {
        angle += angularSpeed * world().time().deltaTime();
        transform().SetPosition({radius * std::cos(angle), 0.0F, radius * std::sin(angle)});
        // The minus sign keeps local +z along the direction of travel. At angle 0 the car is at
        // (radius, 0, 0) moving towards +z with no yaw; a quarter turn on it is at (0, 0, radius)
        // moving towards -x, which is a yaw of -90 degrees.
        transform().SetLocalEulerAngles({0.0F, -glm::degrees(angle), 0.0F});
    }
};

// Casts look-ahead rays after the updates, as rental cars and the camera's listener ray do.
class RayCaster : public engine::Component {
public:
    int rays = 0;
    int hits = 0;

protected:
    void LateUpdate() override {
        for (int i = 0; i < rays; ++i) {
            // Spreads the rays evenly over the full circle, 7.2 degrees apart for 50 rays. With 0
            // rays the loop body, and so the division, is never reached.
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(rays);
            const engine::Ray ray{{0.0F, 0.0F, 0.0F}, {std::cos(angle), 0.0F, std::sin(angle)}};
            hits += engine::Physics::Raycast(ray, 50.0F).has_value() ? 1 : 0;
        }
    }
};

constexpr int kMovingTriggers = 200;
constexpr int kStaticBlocks = 100;

void BuildTraffic(engine::World& world, int& events) {
    for (int i = 0; i < kMovingTriggers; ++i) {
        engine::SceneObject& car = world.CreateObject("Car");
        car.SetTag("Car");
        auto* driver = car.AddComponent<RingDriver>();
        // Four lanes (20, 22, 24 and 26) and five speeds (0.2 to 0.4 radians per second) give 20
        // combinations, each shared by 10 cars. Cars of one lane differ in speed, so they keep
        // catching up with each other and contacts go on starting and ending.
        driver->radius = 20.0F + static_cast<float>(i % 4) * 2.0F;
        driver->angle = glm::two_pi<float>() * static_cast<float>(i) / kMovingTriggers;
        driver->angularSpeed = 0.2F + 0.05F * static_cast<float>(i % 5);
        driver->events = &events;
        auto* body = car.AddComponent<engine::BoxCollider>();
        body->size = {1.0F, 1.0F, 2.0F};
        auto* lookAhead = car.AddComponent<engine::SphereCollider>();
        lookAhead->isTrigger = true;
        lookAhead->radius = 1.5F;
        // Two units ahead of the car's centre with radius 1.5, the volume spans z 0.5 to 3.5 and
        // so begins inside the body, whose front is at z 1.
        lookAhead->center = {0.0F, 0.0F, 2.0F};
    }
    for (int i = 0; i < kStaticBlocks; ++i) {
        engine::SceneObject& block = world.CreateObject("Building");
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / kStaticBlocks;
        // The ring lies outside the outermost lane (26) but within the casters' 50 unit reach.
        // Blocks stand about 2.2 apart and are 3 wide, so neighbours overlap and leave no gap.
        block.transform().SetPosition({35.0F * std::cos(angle), 0.0F, 35.0F * std::sin(angle)});
        block.AddComponent<engine::BoxCollider>()->size = glm::vec3(3.0F);
    }
}

// 200 moving trigger volumes (each on a car with a solid body), 100 static blocks and a number of
// rays per frame: the physics cost of a busy airport frame.
void BM_PhysicsTrafficFrame(benchmark::State& state) {
    engine::TypeRegistry types;
    RegisterGameTypes(types);
    engine::WorldSettings settings;
    settings.autosaveIntervalSeconds = 0.0F;
    engine::World world(types, settings);
    world.AddSystem(std::make_unique<engine::TweenSystem>(world));
    world.AddSystem(std::make_unique<engine::PhysicsWorld>(world));
    int events = 0;
    BuildTraffic(world, events);
    auto* caster = world.CreateObject("Caster").AddComponent<RayCaster>();
    caster->rays = static_cast<int>(state.range(0));

    constexpr double kFrameStep = 1.0 / 60.0;
    // Two simulated seconds, so that the contacts of the initial placement fall outside the
    // measurement.
    for (int i = 0; i < 120; ++i) {
        world.Step(kFrameStep);
    }
    // Both totals have been running since the first warm-up step, so only their growth from here
    // is reported.
    const int eventsBefore = events;
    const int hitsBefore = caster->hits;
    const std::size_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        world.Step(kFrameStep);
    }
    const auto perFrame = [&](double total) {
        // kAvgIterations makes the library divide the total by the iteration count, and one
        // iteration is one frame.
        return benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    };
    state.counters["allocations/frame"] = bench::AllocationsPerIteration(allocationsBefore);
    state.counters["triggerEvents/frame"] = perFrame(events - eventsBefore);
    state.counters["rayHits/frame"] = perFrame(caster->hits - hitsBefore);
    // A snapshot after the last step, not an average over the run.
    state.counters["physicsPairs"] =
        static_cast<double>(world.GetSystem<engine::PhysicsWorld>()->TriggerPairCount());
}
// The run without rays is the baseline: the difference to the run with 50 is what the rays add.
BENCHMARK(BM_PhysicsTrafficFrame)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

// Walks to and fro along x in its updates, as passengers do between their stations.
class Pacer : public engine::Component {
public:
    float phase = 0.0F;

protected:
    void Update() override {
        phase += world().time().deltaTime();
        // Swings 8 units either side of x = 0, about 15.7 s for a full cycle. Only z is kept from
        // the placement; x and y are overwritten on each update.
        transform().SetLocalPosition({8.0F * std::sin(0.4F * phase), 0.0F, transform().localPosition().z});
    }
};

constexpr int kStillZones = 60;
constexpr int kStillBlocks = 60;
constexpr int kPacers = 15;

// A level's mix: many colliders that never move (station zones, buildings, some overlapping) and a few
// walkers crossing them, so most contacts stand from one fixed step to the next.
void BM_PhysicsMostlyStillFrame(benchmark::State& state) {
    engine::TypeRegistry types;
    RegisterGameTypes(types);
    engine::WorldSettings settings;
    settings.autosaveIntervalSeconds = 0.0F;
    engine::World world(types, settings);
    world.AddSystem(std::make_unique<engine::PhysicsWorld>(world));
    for (int i = 0; i < kStillZones; ++i) {
        engine::SceneObject& zone = world.CreateObject("Zone");
        // Ten columns by six rows; i / 10 must stay an integer division to give the row. Zone 37
        // is column 7, row 3, at x 5.5 and z 9. Columns are 2.5 apart and zones 3 wide, so
        // neighbours in a row overlap by 0.5, while rows keep a gap of 1.
        zone.transform().SetPosition(
            {static_cast<float>(i % 10) * 2.5F - 12.0F, 0.0F, static_cast<float>(i / 10) * 3.0F});
        auto* box = zone.AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {3.0F, 2.0F, 2.0F};
    }
    for (int i = 0; i < kStillBlocks; ++i) {
        engine::SceneObject& block = world.CreateObject("Building");
        // The same grid moved 1 along z: each block straddles the far edge of its zone, giving a
        // contact that never ends.
        block.transform().SetPosition(
            {static_cast<float>(i % 10) * 2.5F - 12.0F, 0.0F, static_cast<float>(i / 10) * 3.0F + 1.0F});
        block.AddComponent<engine::BoxCollider>()->size = glm::vec3(1.0F);
    }
    for (int i = 0; i < kPacers; ++i) {
        engine::SceneObject& walker = world.CreateObject("Walker");
        walker.transform().SetPosition({0.0F, 0.0F, static_cast<float>(i) * 1.2F});
        // Phases of 0 to 14 s spread the walkers over most of the cycle, so they don't cross the
        // zones in step.
        walker.AddComponent<Pacer>()->phase = static_cast<float>(i);
        walker.AddComponent<engine::CapsuleCollider>()->radius = 0.3F;
    }

    constexpr double kFrameStep = 1.0 / 60.0;
    for (int i = 0; i < 120; ++i) {
        world.Step(kFrameStep);
    }
    const std::size_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        world.Step(kFrameStep);
    }
    state.counters["allocations/frame"] = bench::AllocationsPerIteration(allocationsBefore);
    state.counters["physicsPairs"] =
        static_cast<double>(world.GetSystem<engine::PhysicsWorld>()->TriggerPairCount());
}
BENCHMARK(BM_PhysicsMostlyStillFrame)->Unit(benchmark::kMicrosecond);

// One ray through the same traffic, for the cost of a single query.
void BM_PhysicsRaycast(benchmark::State& state) {
    engine::TypeRegistry types;
    RegisterGameTypes(types);
    engine::WorldSettings settings;
    settings.autosaveIntervalSeconds = 0.0F;
    engine::World world(types, settings);
    world.AddSystem(std::make_unique<engine::PhysicsWorld>(world));
    int events = 0;
    BuildTraffic(world, events);
    // The only step: the cars stay where it leaves them, so the timed loop holds queries and no
    // simulation.
    world.Step(1.0 / 60.0);
    float angle = 0.0F;
    for (auto _ : state) {
        const engine::Ray ray{{0.0F, 0.0F, 0.0F}, {std::cos(angle), 0.0F, std::sin(angle)}};
        benchmark::DoNotOptimize(engine::Physics::Raycast(ray));
        // Turns the ray a little each time, about 628 queries per revolution, so the result
        // averages over many directions instead of one lucky or costly one.
        angle += 0.01F;
    }
}
BENCHMARK(BM_PhysicsRaycast);

} // namespace
