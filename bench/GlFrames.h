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

// Times whole frames with the renderer the world already has (headless worlds gather nothing to draw).
void MeasureFrames(benchmark::State& state, engine::World& world, double frameStep);

} // namespace bench
