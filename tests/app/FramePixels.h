#pragma once

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

#include <glm/vec2.hpp>

// Reading a drawn frame's colours in the tests of the shipped level.
namespace pixeltest {

// The pixel at x from the left and y from the bottom, as 0xRRGGBB.
unsigned RgbAt(const engine::FrameImage& frame, const glm::vec2& point);
// The largest difference of the two colours in one channel, 0 to 255.
int ChannelDistance(unsigned a, unsigned b);
// The colour as 0xRRGGBB.
unsigned Hex(const engine::Color& color);

} // namespace pixeltest
