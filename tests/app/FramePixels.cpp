/*
 * Turns frame pixels and engine colours into the same 0xRRGGBB form and measures how far two of
 * them differ.
 */
#include "tests/app/FramePixels.h"

#include <algorithm>
#include <cstdlib>

namespace pixeltest {

unsigned RgbAt(const engine::FrameImage& frame, const glm::vec2& point) {
    // The shift drops the lowest byte, which is not part of the RGB value; fractional coordinates
    // are truncated.
    return frame.At(static_cast<int>(point.x), static_cast<int>(point.y)) >> 8U;
}

// For 0x3366CC and 0x3060D0 the channels differ by 3, 6 and 4, so the result is 6.
int ChannelDistance(unsigned a, unsigned b) {
    int distance = 0;
    for (unsigned shift : {0U, 8U, 16U}) {
        const int ca = static_cast<int>((a >> shift) & 0xFFU);
        const int cb = static_cast<int>((b >> shift) & 0xFFU);
        distance = std::max(distance, std::abs(ca - cb));
    }
    return distance;
}

unsigned Hex(const engine::Color& color) {
    const auto channel = [](float v) {
        // Clamped, then rounded to nearest: 0.2 gives 51.5, cut to 51, or 0x33.
        return static_cast<unsigned>(std::clamp(v, 0.0F, 1.0F) * 255.0F + 0.5F);
    };
    return (channel(color.r) << 16U) | (channel(color.g) << 8U) | channel(color.b);
}

} // namespace pixeltest
