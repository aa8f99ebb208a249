#pragma once

#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Renderer.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace rendertest {

// An OpenGL context without a display: SDL's offscreen video driver unless the environment picks
// another. Empty when the machine cannot make one; the reason is kept for the skip message.
struct OffscreenGl {
    std::unique_ptr<engine::GlContext> context;
    std::string error;

    OffscreenGl();
    explicit operator bool() const { return context != nullptr; }
    std::unique_ptr<engine::GlRenderer> MakeRenderer();
};

// The pixel's colour in 0..1, from the bottom-left corner.
glm::vec3 ColorAt(const engine::FrameImage& image, int x, int y);
glm::vec3 ColorAt(const engine::FrameImage& image, const glm::vec2& point);
glm::vec3 Rgb(unsigned hex);

} // namespace rendertest

// Skips the test when no context can be made: machines without Mesa's software renderer.
#define REQUIRE_GL(gl)                                                                                       \
    if (!(gl)) {                                                                                             \
        GTEST_SKIP() << "no OpenGL context: " << (gl).error;                                                 \
    }
