/*
 * Times the triggering of named events, with the allocations it causes. One event carries a float
 * to a varying number of component listeners, the other has a longer name and a single empty
 * listener. All listeners are added before the count is taken, so only triggering is measured.
 */
#include "app/airport/GameTypes.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/events/EventManager.h"

#include <benchmark/benchmark.h>

namespace {

using VelmoraGame::EventSystem::EventManager;

class MoneyWatcher : public engine::Component {
public:
    float total = 0.0F;
    void OnMoneyChanged(float value) { total += value; }
};

void BM_TriggerEvent(benchmark::State& state) {
    engine::TypeRegistry types;
    RegisterGameTypes(types);
    // Keeps messages below error level off the console during the run.
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::World world(types, {});
    const auto listeners = static_cast<int>(state.range(0));
    for (int i = 0; i < listeners; ++i) {
        auto* watcher = world.CreateObject("Watcher").AddComponent<MoneyWatcher>();
        EventManager::StartListening("OnMoneyChanged", engine::Bind<&MoneyWatcher::OnMoneyChanged>(*watcher));
    }
    // A name longer than the small-string buffer, to show that lookups do not build strings.
    EventManager::StartListening("OnVehicleCountChanged", engine::Listener<>::Function([] {}));
    // A first trigger before the count is read keeps its one-time work out of the result.
    EventManager::TriggerEvent("OnMoneyChanged", 1.0F);
    const std::size_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        EventManager::TriggerEvent("OnMoneyChanged", 1.0F);
        EventManager::TriggerEvent("OnVehicleCountChanged");
    }
    // One iteration is two triggers, so this figure covers both events together.
    state.counters["allocations/iteration"] = bench::AllocationsPerIteration(allocationsBefore);
}
BENCHMARK(BM_TriggerEvent)->Arg(1)->Arg(10);

} // namespace
