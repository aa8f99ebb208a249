// Bursts of pops in a steady stream: a burst of ten every half second, each pop flying for about a
// second, so that some twenty pops are always in the air. Once the pool holds enough pops, a frame
// should allocate (next to) nothing.
#include "app/airport/GameTypes.h"
#include "bench/AllocationCounter.h"
#include "economy/rewards/MoneyDisplay.h"
#include "economy/rewards/MoneyPopper.h"
#include "economy/rewards/PopUI.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A fixed step rather than measured time, so every run spawns and moves the same pops on the same
// frames.
constexpr double kFrameStep = 1.0 / 60.0;
constexpr int kFramesPerBurst = 30;
// 240 frames at 1/60 s make four seconds, or eight bursts of ten. Pops live for about a second, so
// the number in the air has levelled off well before measuring starts.
constexpr int kWarmUpFrames = 240;

class PopperWorld {
public:
    PopperWorld() {
        RegisterGameTypes(types_);
        engine::WorldSettings settings;
        settings.autosaveIntervalSeconds = 0.0F;
        world_ = std::make_unique<engine::World>(types_, settings);
        world_->AddSystem(std::make_unique<engine::TweenSystem>(*world_));
        auto* popper = world_->CreateObject("MoneyPopper").AddComponent<MoneyPopper>();
        auto kind = std::make_unique<PoppedSO>();
        kind->key = "Money";
        // The asset database takes ownership of the kind and the popper holds only a pointer to
        // it, so the kind has to stay in this world's assets while the popper is in use.
        popper->poppeds.push_back(
            &static_cast<PoppedSO&>(world_->assets().Add(std::move(kind), "popped-money")));
        engine::SceneObject& pop = world_->CreateObject("Pop");
        pop.SetActive(false);
        auto* ui = pop.AddComponent<PopUI>();
        ui->icon = pop.AddComponent<engine::Image>();
        popper->popTemplate = ui;
        engine::SceneObject& bar = world_->CreateObject("TopBar");
        bar.AddComponent<engine::Canvas>();
        engine::SceneObject& counter = world_->CreateObject("MoneyCounter");
        counter.transform().SetParent(&bar.transform());
        // The counter stays inactive until its key, event name and text field are set, so
        // activation finds the display fully wired. Keep new fields above the call that switches
        // it back on.
        counter.SetActive(false);
        auto* display = counter.AddComponent<MoneyDisplay>();
        display->key = "Money";
        display->eventKeyToListen = "OnMoneyChanged";
        display->valueField = counter.AddComponent<engine::Text>();
        counter.SetActive(true);
        world_->CreateObject("Audio").AddComponent<AudioManager>()->sfxSounds.emplace_back().name = "pop";
    }
    void Frame() {
        // The post-increment makes the very first frame spawn a burst, then frames 30, 60 and so
        // on. The count runs on from warm-up into the timed loop, so the rhythm isn't broken
        // between them.
        if (frame_++ % kFramesPerBurst == 0) {
            PopSettings settings;
            settings.count = 10;
            settings.value = 250.0F;
            // The key has to match the kind registered in the constructor.
            MoneyPopper::Spawn("Money", settings);
        }
        world_->Step(kFrameStep);
    }

private:
    // Declared before the world, which is built on it, so it is destroyed after the world.
    engine::TypeRegistry types_;
    std::unique_ptr<engine::World> world_;
    int frame_ = 0;
};

void BM_PopBursts(benchmark::State& state) {
    PopperWorld world;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        world.Frame();
    }
    // Read after the warm-up, so that building the world and filling the pool don't count towards
    // the average per frame.
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) {
        world.Frame();
    }
    state.counters["allocations/frame"] = bench::AllocationsPerIteration(before);
}
BENCHMARK(BM_PopBursts);

} // namespace
