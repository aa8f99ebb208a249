/*
 * Measures spline movement, both as whole frames of many followers and as single path evaluations.
 * The frame benchmark builds ten closed rings linked by nodes, puts triggers on them that call
 * back into one counting component, and spreads followers over the rings. Allocations and trigger
 * calls are then reported as averages per frame, from counts taken before and after the timed
 * loop. The counting component's operation has to be registered under the name the triggers use.
 */
#include "app/airport/GameTypes.h"
#include "bench/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/reflect/Registration.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineNode.h"
#include "engine/spline/SplinePath.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace {

// Receives the trigger calls, as the game's managers do.
class TriggerCounter : public engine::Component {
public:
    int crossings = 0;
    // An empty reference adds nothing, so the count covers only calls that name a passing object.
    void Count(engine::Ref<engine::SceneObject> passer) { crossings += passer ? 1 : 0; }
};

constexpr int kPaths = 10;
constexpr int kPointsPerPath = 16;
constexpr int kTriggersPerPath = 4;

// A lumpy ring of radius about 20, so that the points lie unevenly.
std::vector<glm::vec3> Ring(int index) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < kPointsPerPath; ++i) {
        // The angle stops one step short of a full turn, so the first point isn't repeated at the
        // end; SetClosed joins the two ends instead.
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / kPointsPerPath;
        // The radius swings between 17 and 23, three times around the ring. The index shifts the
        // phase, so each ring has a different shape.
        const float radius = 20.0F + 3.0F * std::sin(3.0F * angle + static_cast<float>(index));
        points.emplace_back(radius * std::cos(angle), 0.0F, radius * std::sin(angle));
    }
    return points;
}

std::vector<engine::SplinePath*> BuildNetwork(engine::World& world, TriggerCounter& counter) {
    std::vector<engine::SplinePath*> paths;
    for (int p = 0; p < kPaths; ++p) {
        engine::SceneObject& object = world.CreateObject("Path");
        // Rings reach at most 23 units from their centres, so at 50 units apart neighbours don't
        // overlap.
        object.transform().SetPosition({static_cast<float>(p) * 50.0F, 0.0F, 0.0F});
        auto* path = object.AddComponent<engine::SplinePath>();
        path->SetPoints(Ring(p));
        path->SetClosed(true);
        for (int t = 0; t < kTriggersPerPath; ++t) {
            engine::SplineTrigger trigger;
            // The half step centres each trigger in its quarter, at 0.125, 0.375, 0.625 and 0.875,
            // which keeps them away from the seam at 0 and 1.
            trigger.percent = (static_cast<double>(t) + 0.5) / kTriggersPerPath;
            trigger.receiver = &counter.sceneObject();
            trigger.operation = "Count";
            path->AddTrigger(trigger);
        }
        paths.push_back(path);
    }
    // Links each ring to the next, from point 8 of one to point 0 of the other. The loop stops one
    // early, so ten rings get nine nodes and the last is not joined back to the first.
    for (int p = 0; p + 1 < kPaths; ++p) {
        auto* node = world.CreateObject("Node").AddComponent<engine::SplineNode>();
        node->AddConnection(*paths[static_cast<std::size_t>(p)], kPointsPerPath / 2);
        node->AddConnection(*paths[static_cast<std::size_t>(p) + 1], 0);
    }
    return paths;
}

// Followers driving closed rings at mixed speeds, meeting triggers and nodes as they go.
void BM_SplineFollowersFrame(benchmark::State& state) {
    engine::TypeRegistry types;
    RegisterGameTypes(types);
    // Registered before the world is created, and under the same operation name that BuildNetwork
    // writes into the triggers.
    types.Component<TriggerCounter>("TriggerCounter").Operation("Count", &TriggerCounter::Count);
    engine::WorldSettings settings;
    settings.autosaveIntervalSeconds = 0.0F;
    engine::World world(types, settings);
    auto& counter = *world.CreateObject("Counter").AddComponent<TriggerCounter>();
    const std::vector<engine::SplinePath*> paths = BuildNetwork(world, counter);

    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* follower = world.CreateObject("Vehicle").AddComponent<engine::SplineFollower>();
        // Speeds run from 4 to 10, and every fifth follower drives backwards: i = 5 gets -9, i = 6
        // gets 10. Triggers are thus approached from both directions.
        follower->SetSpeed(static_cast<float>(4 + i % 7) * (i % 5 == 0 ? -1.0F : 1.0F));
        // Followers are dealt out to the rings in turn. With 1000 of them, each ring gets 100,
        // starting 0.01 apart.
        follower->SwitchPath(paths[static_cast<std::size_t>(i % kPaths)], static_cast<double>(i) / count);
    }
    constexpr double kFrameStep = 1.0 / 60.0;
    world.Step(kFrameStep);
    world.Step(kFrameStep);
    // Taken after the two untimed steps, so crossings during those don't enter the average.
    const int crossingsBefore = counter.crossings;
    const std::size_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        world.Step(kFrameStep);
    }
    state.counters["allocations/frame"] = bench::AllocationsPerIteration(allocationsBefore);
    state.counters["triggers/frame"] = benchmark::Counter(
        static_cast<double>(counter.crossings - crossingsBefore), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SplineFollowersFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Position, tangent and rotation at a percent: the core of every follower step.
void BM_SplinePathEvaluate(benchmark::State& state) {
    engine::TypeRegistry types;
    RegisterGameTypes(types);
    // Default settings are enough here, since this world is never stepped.
    engine::World world(types, {});
    auto* path = world.CreateObject("Path").AddComponent<engine::SplinePath>();
    path->SetPoints(Ring(0));
    path->SetClosed(true);
    double percent = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path->Evaluate(percent));
        // Sweeps the whole ring in steps of 0.001 and then starts over, so the time is an average
        // over all its segments and not the cost of one spot.
        percent = percent >= 1.0 ? 0.0 : percent + 0.001;
    }
}
BENCHMARK(BM_SplinePathEvaluate);

} // namespace
