#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class World;

// What one frame drew (or, for the null renderer, would have drawn).
struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int transparentInstances = 0;
    int shadowCasters = 0;
    int triangles = 0;
    int uiElements = 0;
    int textLabels = 0;
    int characters = 0;
};

// A frame's pixels, bottom row first, four bytes (RGBA) per pixel.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at x (from the left) and y (from the bottom) as 0xRRGGBBAA.
    std::uint32_t At(int x, int y) const;
};

// Draws the world's scene and canvases as the main camera sees them, once per frame.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual const char* Name() const = 0;
    virtual void RenderFrame(World& world) = 0;
    virtual const RenderStats& stats() const = 0;
    // The last frame's pixels; nothing for renderers that draw none.
    virtual FrameImage ReadFrame() { return {}; }
};

} // namespace engine
