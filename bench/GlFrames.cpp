/*
 * Shared frame timing for benchmarks that render. A caller first obtains an offscreen context,
 * builds its world, and then has whole frames timed either with a new OpenGL renderer or with the
 * renderer the world already holds. Both ways end in the same set of counters, so their results
 * can be compared. The context has to stay alive while OpenGL frames are measured.
 */
#include "bench/GlFrames.h"

#include "bench/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"

#include <cstdlib>
#include <string>

namespace bench {

namespace {

// The render figures are taken as they stand in the statistics after the last frame; only the
// allocations are averaged over the iterations.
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

std::unique_ptr<engine::GlContext> OffscreenContext(benchmark::State& state) {
    // The final 0 leaves a driver already chosen in the environment in place. It has to be set
    // before the context is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto context = engine::GlContext::Create({}, error);
    if (!context) {
        // The benchmark is marked as skipped and null is returned, so the caller must check the
        // result and return before drawing.
        state.SkipWithError(("no OpenGL context: " + error).c_str());
    }
    return context;
}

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
    // Taken before the pointer is moved into the render system, as renderer is empty afterwards
    // while Finish and stats are still needed.
    engine::GlRenderer& gl = *renderer;
    world.GetSystem<engine::RenderSystem>()->SetRenderer(std::move(renderer));
    // The driver compiles shader variants and fills the glyph atlas during the first frames.
    for (int i = 0; i < 5; ++i) {
        world.Step(frameStep);
    }
    // Waits for the warm-up frames' drawing, which would otherwise run on into the first timed
    // frame.
    gl.Finish();
    const std::size_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        world.Step(frameStep);
        // OpenGL may only queue commands; without the wait an iteration could end before its frame
        // is drawn.
        gl.Finish();
    }
    ReportRenderCounters(state, gl.stats(), allocationsBefore);
}

void MeasureFrames(benchmark::State& state, engine::World& world, double frameStep) {
    // There is no warm-up here, so a caller that wants steady-state figures steps the world
    // beforehand.
    const std::size_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        world.Step(frameStep);
    }
    ReportRenderCounters(state, world.GetSystem<engine::RenderSystem>()->renderer().stats(),
                         allocationsBefore);
}

} // namespace bench
