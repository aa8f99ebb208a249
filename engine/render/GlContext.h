#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct GlContextOptions {
    std::string title = "Velmora Airport";
    int width = 64;
    int height = 64;
    bool visible = false;
    bool resizable = false;
    bool fullscreen = false;
    // Wait for the display's refresh when swapping.
    bool vsync = false;
};

// An SDL window with an OpenGL 3.3 core context made current on it. Hidden windows serve offscreen
// rendering (SDL_VIDEODRIVER=offscreen renders through EGL without any display). Owns SDL's video
// subsystem while alive.
class GlContext {
public:
    // Nothing, with the reason in error, when no window or context can be made.
    static std::unique_ptr<GlContext> Create(const GlContextOptions& options, std::string& error);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    SDL_Window* window() const { return window_; }
    // The window's drawable size in pixels (larger than its size on high-density displays).
    void DrawableSize(int& width, int& height) const;
    void SetVsync(bool enabled);
    void Swap();
    // "llvmpipe (LLVM 15.0.6, 256 bits) / 4.5 (Core Profile) Mesa 22.3.6" and the like.
    std::string Description() const;

private:
    GlContext(SDL_Window* window, void* context) : window_(window), context_(context) {}

    SDL_Window* window_;
    void* context_;
};

} // namespace engine
