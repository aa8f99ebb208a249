// Agent graphs per frame: many owners whose running action is updated every frame, and owners whose
// graph changes state every frame. Both report the allocations of a steady-state frame.
#include "app/airport/GameTypes.h"
#include "bench/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/fsm/GraphSystem.h"
#include "engine/reflect/TypeRegistry.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace {

constexpr double kFrameStep = 1.0 / 60.0;
constexpr int kWarmUpFrames = 8;

// Waits a bound number of seconds, then tells itself to go on; every state waits again.
constexpr const char* kGraph = R"({
  "variables": [ { "name": "pause", "type": "float", "value": 1000 }, { "name": "count", "type": "int" } ],
  "states": [
    {
      "name": "Waiting",
      "actions": [ { "type": "Wait", "seconds": { "var": "pause" } }, { "type": "SetVariable", "variable": "count", "value": 1 } ],
      "transitions": [ { "on": "success", "to": "Again" } ]
    },
    {
      "name": "Again",
      "actions": [ { "type": "SendEvent", "event": "Next" } ],
      "transitions": [ { "event": "Next", "to": "Waiting" } ]
    }
  ]
})";

class GraphWorld {
public:
    explicit GraphWorld(int owners, float pause) {
        RegisterGameTypes(types_);
        engine::WorldSettings settings;
        settings.autosaveIntervalSeconds = 0.0F;
        world_ = std::make_unique<engine::World>(types_, settings);
        auto graphs = std::make_unique<engine::GraphSystem>(*world_);
        engine::Graph* graph = graphs->Add("bench", nlohmann::json::parse(kGraph));
        world_->AddSystem(std::move(graphs));
        for (int i = 0; i < owners; ++i) {
            auto& owner = *world_->CreateObject("Walker").AddComponent<engine::GraphOwner>();
            owner.SetGraph(graph);
            owner.blackboard().Set("pause", pause);
            owner.StartGraph();
        }
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world_->Step(kFrameStep);
        }
    }

private:
    engine::TypeRegistry types_;
    std::unique_ptr<engine::World> world_;
};

void Run(benchmark::State& state, float pause) {
    GraphWorld world(static_cast<int>(state.range(0)), pause);
    world.Step(kWarmUpFrames);
    const std::size_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        world.Step();
    }
    state.counters["allocations/frame"] = bench::AllocationsPerIteration(allocationsBefore);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Every owner's wait is updated each frame and never ends.
void BM_GraphRunningActions(benchmark::State& state) {
    Run(state, 1000.0F);
}
BENCHMARK(BM_GraphRunningActions)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Every owner's wait ends each frame: a variable is set, an event sent and two states entered.
void BM_GraphStateChanges(benchmark::State& state) {
    Run(state, 1e-4F);
}
BENCHMARK(BM_GraphStateChanges)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
