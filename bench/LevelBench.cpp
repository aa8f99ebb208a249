#include "airside/vehicles/Vehicle.h"
#include "app/airport/GameTypes.h"
#include "bench/GlFrames.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/Screen.h"
#include "terminal/agents/NPC.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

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

// Copies of the level's visitors (who walk off to points of their own) and of its vehicles, each copy
// set back along its path by a tenth, so that the level carries the given multiple of its walkers and
// traffic.
void MultiplyWalkersAndTraffic(engine::World& world, int factor) {
    const std::vector<NPC*> walkers = world.FindObjectsOfType<NPC>();
    std::vector<engine::SplineFollower*> vehicles;
    for (Vehicle* vehicle : world.FindObjectsOfType<Vehicle>()) {
        if (auto* follower = vehicle->GetComponent<engine::SplineFollower>()) {
            vehicles.push_back(follower);
        }
    }
    for (int copy = 1; copy < factor; ++copy) {
        for (NPC* walker : walkers) {
            world.Instantiate(walker->sceneObject());
        }
        for (engine::SplineFollower* vehicle : vehicles) {
            engine::SceneObject& moved = world.Instantiate(vehicle->sceneObject());
            if (auto* follower = moved.GetComponent<engine::SplineFollower>()) {
                follower->SetPercent(vehicle->percent() - 0.1 * copy);
            }
        }
    }
}

// The level headless (nothing is gathered for drawing) with its walkers and traffic multiplied by factor,
// timed frame by frame.
void MeasureHeadlessLevel(benchmark::State& state, int factor) {
    engine::TypeRegistry types;
    RegisterGameTypes(types);
    std::string error;
    auto world = LoadLevel(types, {}, error);
    if (!world) {
        state.SkipWithError(error.c_str());
        return;
    }
    MultiplyWalkersAndTraffic(*world, factor);
    for (int i = 0; i < kSettleFrames / 5; ++i) {
        world->Step(kFrameStep);
    }
    state.counters["walkers"] = static_cast<double>(world->FindObjectsOfType<NPC>().size());
    state.counters["vehicles"] = static_cast<double>(world->FindObjectsOfType<Vehicle>().size());
    bench::MeasureFrames(state, *world, kFrameStep);
}

// What a frame of the level costs without drawing.
void BM_Level1FrameHeadless(benchmark::State& state) {
    MeasureHeadlessLevel(state, 1);
}
BENCHMARK(BM_Level1FrameHeadless)->Unit(benchmark::kMicrosecond);

// The same with 1x, 2x and 4x the walkers and traffic: the cost should grow in proportion to what
// moves.
void BM_Level1FrameScaled(benchmark::State& state) {
    MeasureHeadlessLevel(state, static_cast<int>(state.range(0)));
}
// A fixed 50 s of play, before the copied walkers have spent their visits and left.
BENCHMARK(BM_Level1FrameScaled)->Arg(1)->Arg(2)->Arg(4)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace
