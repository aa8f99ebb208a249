/*
 * Goes through a frame without drawing it and fills in the statistics. The queue is built first
 * because the canvas list needs its camera view; the counts are then taken from both lists. The
 * free functions read only the queue and list they are given.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace engine {

// Packs the four bytes with the first one highest; outside the image the result is 0. At width 10,
// pixel (1, 2) starts at byte (2 * 10 + 1) * 4 = 84.
std::uint32_t FrameImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return 0;
    }
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    return (static_cast<std::uint32_t>(pixels[at]) << 24U) |
           (static_cast<std::uint32_t>(pixels[at + 1]) << 16U) |
           (static_cast<std::uint32_t>(pixels[at + 2]) << 8U) | pixels[at + 3];
}

bool CastsShadows(const RenderQueue& queue) {
    return queue.view().hasCamera && !queue.shadowCasters().empty() &&
           queue.environment().shadowStrength > 0.0F;
}

// Starts from one call that does not depend on the content. With 3 shadow, 4 opaque and 2
// transparent batches and both kinds of canvas, the result is 1 + 3 + 6 + 2 = 12.
int PlannedDrawCalls(const RenderQueue& queue, const UiDrawList& ui) {
    int calls = 1;
    if (CastsShadows(queue)) {
        calls += static_cast<int>(queue.shadowBatches().size());
    }
    if (queue.view().hasCamera) {
        calls += static_cast<int>(queue.opaqueBatches().size() + queue.transparentBatches().size());
    }
    // World-space items come before firstScreenItem, screen-space items from there on; each
    // non-empty group counts as one call.
    const std::size_t screenItems = ui.items().size() - ui.firstScreenItem();
    calls += (ui.firstScreenItem() > 0 ? 1 : 0) + (screenItems > 0 ? 1 : 0);
    return calls;
}

// Leaves triangles and drawCalls to the caller. The canvas counters are reset because they are
// summed up item by item.
void CountFrame(const RenderQueue& queue, const UiDrawList& ui, RenderStats& stats) {
    stats.meshInstances = static_cast<int>(queue.instanceCount());
    stats.transparentInstances = static_cast<int>(queue.transparent().size());
    stats.shadowCasters = static_cast<int>(queue.shadowCasters().size());
    stats.uiElements = 0;
    stats.textLabels = 0;
    stats.characters = 0;
    for (const UiDrawItem& item : ui.items()) {
        if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            ++stats.textLabels;
            stats.characters += text->visibleCharacterCount();
        } else {
            ++stats.uiElements;
        }
    }
}

// Building a mesh just to count its triangles is costly, so the count is kept per key.
int NullRenderer::TrianglesOf(const MeshInstance& instance) {
    const auto found = triangles_.find(instance.key);
    if (found != triangles_.end()) {
        return found->second;
    }
    const auto outline =
        instance.outline ? std::span<const glm::vec2>(*instance.outline) : std::span<const glm::vec2>();
    const int count = static_cast<int>(BuildMesh(instance.key, outline).triangleCount());
    triangles_.emplace(instance.key, count);
    return count;
}

void NullRenderer::RenderFrame(World& world) {
    queue_.Build(world, RenderView::Main(world));
    const RenderView& view = queue_.view();
    // Without a camera the canvas list gets a null matrix instead of a view projection.
    ui_.Build(world, view.hasCamera ? &view.viewProjection : nullptr, view.eye, view.forward);
    CountFrame(queue_, ui_, stats_);
    stats_.triangles = 0;
    for (const auto& instances : {queue_.opaque(), queue_.transparent()}) {
        for (const MeshInstance& instance : instances) {
            // Counted per instance: ten instances of a 12-triangle mesh add 120.
            stats_.triangles += TrianglesOf(instance);
        }
    }
    stats_.drawCalls = PlannedDrawCalls(queue_, ui_);
    ++frames_;
}

} // namespace engine
