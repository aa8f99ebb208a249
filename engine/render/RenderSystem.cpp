/*
 * Passes each frame to the one renderer it owns, unless drawing is off. A null pointer is replaced
 * by a NullRenderer on both ways in, so renderer_ can be dereferenced unchecked.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/NullRenderer.h"

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {
    if (!renderer_) {
        renderer_ = std::make_unique<NullRenderer>();
    }
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::Render(World& world) {
    if (drawing_) {
        renderer_->RenderFrame(world);
    }
}

void RenderSystem::SetRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

} // namespace engine
