#pragma once

#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"

#include <unordered_map>

namespace engine {

// The renderer of headless runs: gathers and batches the frame as a drawing renderer would and counts
// the result, without a GPU. Its draw-call count is the one the OpenGL renderer would issue.
class NullRenderer final : public Renderer {
public:
    const char* Name() const override { return "Null"; }
    void RenderFrame(World& world) override;
    const RenderStats& stats() const override { return stats_; }
    int frames() const { return frames_; }
    const RenderQueue& queue() const { return queue_; }
    const UiDrawList& ui() const { return ui_; }

private:
    int TrianglesOf(const MeshInstance& instance);

    RenderQueue queue_;
    std::unordered_map<MeshKey, int, MeshKeyHash> triangles_;
    UiDrawList ui_;
    RenderStats stats_;
    int frames_ = 0;
};

// The draw calls of a gathered frame: the sky; with a camera, a shadow pass (a batch per caster mesh)
// and each opaque and see-through batch; one per non-empty UI layer (world-space and screen-space
// canvases).
int PlannedDrawCalls(const RenderQueue& queue, const UiDrawList& ui);
// Whether the frame has a shadow pass: a camera, casters, and shadows not turned off.
bool CastsShadows(const RenderQueue& queue);
// Counts instances and UI elements into stats (draw calls and triangles excepted).
void CountFrame(const RenderQueue& queue, const UiDrawList& ui, RenderStats& stats);

} // namespace engine
