#include "app/airport/GameTypes.h"
#include "bench/GlFrames.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Screen.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

constexpr double kFrameStep = 1.0 / 60.0;
// Long enough for the level's first vehicle to land and roll down the runway.
constexpr int kSettleFrames = 600;

// The full first airport, as the game boots it, on a screen of the given size; saves stay in memory.
std::unique_ptr<engine::World> LoadLevel(const engine::TypeRegistry& types,
                                         const engine::ScreenMetrics& screen, std::string& error) {
    engine::CommandLine commandLine;
    commandLine.headless = true;
    auto world = engine::Application::CreateWorld(types, commandLine);
    engine::Screen::Set(*world, screen);
    engine::SceneManager& scenes = world->scenes();
    const auto buildList = engine::Application::DefaultContentDir() / "build.json";
    if (!scenes.LoadBuildList(buildList) || !scenes.LoadSceneNow(scenes.BuildIndexOf("Level1"))) {
        error = "Level1 does not load from " + buildList.string();
        return nullptr;
    }
    for (int i = 0; i < kSettleFrames; ++i) {
        world->Step(kFrameStep);
    }
    return world;
}

// One whole frame of Level1 (simulation, UI and OpenGL drawing, glFinish included) without a display.
// Mesa's software renderer draws it: compare versions on one machine, it is no target. Arguments: the
// screen's width and height.
void BM_Level1FrameOffscreen(benchmark::State& state) {
    const auto context = bench::OffscreenContext(state);
    if (!context) {
        return;
    }
    engine::TypeRegistry types;
    RegisterGameTypes(types);
    std::string error;
    auto world = LoadLevel(types, bench::ScreenOfArgs(state), error);
    if (!world) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench::MeasureGlFrames(state, *world, kFrameStep);
}
BENCHMARK(BM_Level1FrameOffscreen)->Args({540, 960})->Args({1125, 2436})->Unit(benchmark::kMillisecond);

// The same level headless: what a frame costs without drawing (the null renderer only counts).
void BM_Level1FrameHeadless(benchmark::State& state) {
    engine::TypeRegistry types;
    RegisterGameTypes(types);
    std::string error;
    auto world = LoadLevel(types, {}, error);
    if (!world) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench::MeasureFrames(state, *world, kFrameStep);
}
BENCHMARK(BM_Level1FrameHeadless)->Unit(benchmark::kMicrosecond);

} // namespace
