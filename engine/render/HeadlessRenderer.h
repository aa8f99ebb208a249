#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// The renderer while no one sees the frames (headless runs, or a window that could not open): it
// gathers nothing and draws nothing, so the frame's render phase costs nothing. Tests and benchmarks
// that want the frame planned as it would be drawn use the NullRenderer.
class HeadlessRenderer final : public Renderer {
public:
    const char* Name() const override { return "Headless"; }
    void RenderFrame(World&) override { ++frames_; }
    const RenderStats& stats() const override { return stats_; }
    int frames() const { return frames_; }

private:
    RenderStats stats_;
    int frames_ = 0;
};

} // namespace engine
