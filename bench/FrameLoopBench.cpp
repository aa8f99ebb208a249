/*
 * Measures what the frame loop costs for each component when the components themselves do no work.
 * A world is filled with idle objects, stepped until its first frames are over, and then stepped
 * once for each iteration.
 */
#include "app/airport/GameTypes.h"
#include "bench/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

#include <benchmark/benchmark.h>

namespace {

class Idle : public engine::Component {
protected:
    // A compiler barrier rather than an empty body: it emits no work of its own but keeps the call
    // from being treated as having no effect.
    void Update() override { benchmark::ClobberMemory(); }
};

// The cost of the frame loop itself: 10,000 components whose per-frame update does nothing.
void BM_FrameWithIdleComponents(benchmark::State& state) {
    engine::TypeRegistry types;
    RegisterGameTypes(types);
    engine::WorldSettings settings;
    settings.autosaveIntervalSeconds = 0.0F; // measure the loop, not the save database
    engine::World world(types, settings);
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        world.CreateObject("Idle").AddComponent<Idle>();
    }
    constexpr double kFrameStep = 1.0 / 60.0;
    // Two frames before the count is read, so that first-frame work is not taken for steady-state
    // cost.
    world.Step(kFrameStep);
    world.Step(kFrameStep);
    const std::size_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        world.Step(kFrameStep);
    }
    state.counters["allocations/frame"] = bench::AllocationsPerIteration(allocationsBefore);
    // Items are component updates: 10,000 components over 50 frames count as 500,000.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
