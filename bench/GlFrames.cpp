/*
 * Steps a world under the benchmark loop and reports render counters and allocations per frame.
 * MeasureGlFrames installs a GL renderer and finishes its work after each step, whereas
 * MeasureFrames keeps the world's current renderer and also averages the quiet frames through
 * QuietFrames. The caller owns the context from OffscreenContext and must keep it while GL frames
 * are drawn.
 */
#include "bench/GlFrames.h"

#include "bench/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/persist/SaveSystem.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"

#include <cstdlib>
#include <string>

namespace bench {

namespace {

void ReportRenderCounters(benchmark::State& state, const engine::RenderStats& stats,
                          std::size_t allocationsBefore) {
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.meshInstances;
    state.counters["triangles"] = stats.triangles;
    state.counters["uiElements"] = stats.uiElements;
    state.counters["textLabels"] = stats.textLabels;
    state.counters["allocations/frame"] = AllocationsPerIteration(allocationsBefore);
}

} // namespace

QuietFrames::QuietFrames(engine::World& world)
    : world_(world), spawnsBefore_(world.SpawnCount()), savesBefore_(world.saves().SavesWritten()) {}

void QuietFrames::BeginFrame() {
    allocationsBefore_ = AllocationCount();
}

void QuietFrames::EndFrame() {
    // Read before the queries below, so that nothing they do counts towards the frame.
    const std::size_t allocations = AllocationCount() - allocationsBefore_;
    const std::size_t spawns = world_.SpawnCount();
    const int saves = world_.saves().SavesWritten();
    const bool spawned = spawns != spawnsBefore_;
    // A frame is quiet if it wrote no save and neither it nor the one before spawned anything: a
    // spawn in frame 5 rules out frames 5 and 6.
    if (!spawned && !spawnedLastFrame_ && saves == savesBefore_) {
        ++frames_;
        allocations_ += allocations;
    }
    spawnedLastFrame_ = spawned;
    spawnsBefore_ = spawns;
    savesBefore_ = saves;
}

void QuietFrames::Report(benchmark::State& state) const {
    state.counters["quietFrames"] = static_cast<double>(frames_);
    // Avoids dividing by zero when no frame was quiet.
    state.counters["allocations/quietFrame"] =
        frames_ == 0 ? 0.0 : static_cast<double>(allocations_) / static_cast<double>(frames_);
}

std::unique_ptr<engine::GlContext> OffscreenContext(benchmark::State& state) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto context = engine::GlContext::Create({}, error);
    if (!context) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
    }
    // Null after a failure, with the benchmark already marked as skipped.
    return context;
}

// The benchmark must be registered with at least two arguments.
engine::ScreenMetrics ScreenOfArgs(const benchmark::State& state) {
    return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 458.0F, 60.0};
}

void MeasureGlFrames(benchmark::State& state, engine::World& world, double frameStep) {
    std::string error;
    auto renderer = engine::GlRenderer::Create(error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Taken before the move below empties the pointer; the render system owns the renderer from
    // then on.
    engine::GlRenderer& gl = *renderer;
    world.GetSystem<engine::RenderSystem>()->SetRenderer(std::move(renderer));
    // The driver compiles shader variants and fills the glyph atlas during the first frames.
    for (int i = 0; i < 5; ++i) {
        world.Step(frameStep);
    }
    // Completes the warm-up's work so that the first timed iteration does not pay for it.
    gl.Finish();
    const std::size_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        world.Step(frameStep);
        gl.Finish();
    }
    ReportRenderCounters(state, gl.stats(), allocationsBefore);
}

void MeasureFrames(benchmark::State& state, engine::World& world, double frameStep) {
    QuietFrames quiet(world);
    const std::size_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        quiet.BeginFrame();
        world.Step(frameStep);
        quiet.EndFrame();
    }
    ReportRenderCounters(state, world.GetSystem<engine::RenderSystem>()->renderer().stats(),
                         allocationsBefore);
    quiet.Report(state);
}

} // namespace bench
