/*
 * Creates an OpenGL context without a window and turns image pixels and hex colours into the same
 * 0..1 range for comparison. Failures of context or renderer creation land in one shared error
 * string.
 */
#include "tests/engine/render/OffscreenGl.h"

#include <cmath>
#include <cstdlib>

namespace rendertest {

OffscreenGl::OffscreenGl() {
    // Must come before the context is created; the final 0 keeps a driver already set in the
    // environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::GlContextOptions options;
    context = engine::GlContext::Create(options, error);
}

std::unique_ptr<engine::GlRenderer> OffscreenGl::MakeRenderer() {
    auto renderer = engine::GlRenderer::Create(error);
    return renderer;
}

glm::vec3 ColorAt(const engine::FrameImage& image, int x, int y) {
    // Red sits in the highest byte and the lowest is dropped, unlike in Rgb, where red starts at
    // bit 16.
    const std::uint32_t pixel = image.At(x, y);
    return glm::vec3(static_cast<float>((pixel >> 24U) & 0xFFU), static_cast<float>((pixel >> 16U) & 0xFFU),
                     static_cast<float>((pixel >> 8U) & 0xFFU)) /
           255.0F;
}

glm::vec3 ColorAt(const engine::FrameImage& image, const glm::vec2& point) {
    return ColorAt(image, static_cast<int>(std::floor(point.x)), static_cast<int>(std::floor(point.y)));
}

glm::vec3 Rgb(unsigned hex) {
    return glm::vec3(static_cast<float>((hex >> 16U) & 0xFFU), static_cast<float>((hex >> 8U) & 0xFFU),
                     static_cast<float>(hex & 0xFFU)) /
           255.0F;
}

} // namespace rendertest
