#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

// Draws the frame at its place in the frame order, after the late updates, with the world's renderer:
// the null renderer headless, the OpenGL renderer behind a window.
class RenderSystem final : public FrameSystem {
public:
    // Nothing gives the null renderer.
    explicit RenderSystem(std::unique_ptr<Renderer> renderer = nullptr);
    ~RenderSystem() override;

    const char* Name() const override { return "Render"; }
    void Render(World& world) override;

    Renderer& renderer() const { return *renderer_; }
    // Nothing puts the null renderer back.
    void SetRenderer(std::unique_ptr<Renderer> renderer);
    // Frames stepped while off are not drawn: a capture run draws only the frame it saves.
    void SetDrawing(bool drawing) { drawing_ = drawing; }

private:
    std::unique_ptr<Renderer> renderer_;
    bool drawing_ = true;
};

} // namespace engine
