#pragma once

#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <memory>

namespace engine {
class World;
}

// The shared steps of the benchmarks that draw with OpenGL on SDL's offscreen driver.
namespace bench {

// A context without a display; none (the benchmark skipped with the reason) where OpenGL is missing.
std::unique_ptr<engine::GlContext> OffscreenContext(benchmark::State& state);

// The screen the benchmark's two arguments give (width and height) at a phone's density.
engine::ScreenMetrics ScreenOfArgs(const benchmark::State& state);

// Gives the world the OpenGL renderer and times whole frames, glFinish included, after the driver's
// first-frame shader compiles.
void MeasureGlFrames(benchmark::State& state, engine::World& world, double frameStep);

// Counts the allocations of the frames that neither spawned, nor started what the frame before
// spawned, nor saved: what the level allocates when nothing is created, which should be nothing.
class QuietFrames {
public:
    explicit QuietFrames(engine::World& world);
    void BeginFrame();
    void EndFrame();
    void Report(benchmark::State& state) const;

private:
    engine::World& world_;
    std::size_t spawnsBefore_;
    int savesBefore_;
    bool spawnedLastFrame_ = false;
    std::size_t allocationsBefore_ = 0;
    std::size_t frames_ = 0;
    std::size_t allocations_ = 0;
};

// Times whole frames with the renderer the world already has (headless worlds gather nothing to draw);
// besides all allocations per frame, reports those of the quiet frames.
void MeasureFrames(benchmark::State& state, engine::World& world, double frameStep);

} // namespace bench
