#pragma once

#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiGeometry.h"

#include <memory>
#include <string>

namespace engine {

// Draws into an offscreen frame of the screen's size with OpenGL 3.3 core: the sky, a shadow map from
// the directional light, opaque meshes instanced by mesh, see-through meshes back to front, world-space
// canvases in the scene and screen-space canvases on top. Present copies the frame into the current
// window's framebuffer. Needs a current context (GlContext) for its whole life.
class GlRenderer final : public Renderer {
public:
    // Nothing, with the reason in error, when the shaders or frame buffers cannot be made.
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    ~GlRenderer() override;

    const char* Name() const override { return "OpenGL"; }
    void RenderFrame(World& world) override;
    const RenderStats& stats() const override { return stats_; }
    FrameImage ReadFrame() override;

    // Copies the last frame into the window's framebuffer, letterboxed into the viewport (x, y from
    // the bottom left, in drawable pixels); the rest of the window is cleared to black.
    void Present(int windowWidth, int windowHeight, int x, int y, int width, int height);

    // Waits until the GPU has drawn everything asked of it (for timing).
    void Finish();

    static constexpr int kShadowMapSize = 2048;

private:
    struct Impl;
    explicit GlRenderer(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
    RenderStats stats_;
};

} // namespace engine
