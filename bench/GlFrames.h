#pragma once

#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"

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

void ReportRenderCounters(benchmark::State& state, const engine::RenderStats& stats, std::size_t allocations);

// Gives the world the OpenGL renderer and times whole frames, glFinish included, after the driver's
// first-frame shader compiles.
void MeasureGlFrames(benchmark::State& state, engine::World& world, double frameStep);

} // namespace bench
