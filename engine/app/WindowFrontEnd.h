#pragma once

#include "engine/core/Ref.h"
#include "engine/input/SdlInputAdapter.h"

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

union SDL_Event;

namespace engine {

class FrameTimeOverlay;
class GlContext;
class GlRenderer;
class World;
struct CommandLine;

// Where the game's screen sits in a window: the largest rectangle of the game's aspect (width over
// height) that fits the drawable, centred; the rest is black.
struct Letterbox {
    glm::ivec2 origin{0};
    glm::ivec2 size{0};
    friend bool operator==(const Letterbox&, const Letterbox&) = default;
};
Letterbox FitAspect(const glm::ivec2& drawable, float aspect);

// The default window: the 1125 x 2436 portrait reference, scaled down to fit nine tenths of the usable
// desktop, never scaled up.
glm::ivec2 DefaultWindowSize(const glm::ivec2& usableDesktop);

// The desktop front end around a world: a portrait, resizable SDL window with an OpenGL context whose
// renderer replaces the world's null renderer. The game's screen keeps the window's first aspect ratio
// (letterboxed on resize), input events go to the input system in screen pixels, the game pauses while
// the window is minimized and saves when it loses focus, F12 saves a screenshot and F3 shows or hides the
// frame's phase times.
class WindowFrontEnd {
public:
    // Nothing, with the reason in error, when no window or renderer can be made.
    static std::unique_ptr<WindowFrontEnd> Open(World& world, const CommandLine& commandLine,
                                                std::string& error);
    ~WindowFrontEnd();
    WindowFrontEnd(const WindowFrontEnd&) = delete;
    WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

    // Handles the pending window events; while minimized, waits for events instead (the game does not
    // step). False once the window has been closed.
    bool PumpEvents();
    bool minimized() const { return minimized_; }
    // Shows the frame the world has just rendered, pacing by the display when the game has no
    // frame-rate target of its own.
    void Present();
    // Saves the last frame; false (with a logged error) when it cannot.
    bool SaveScreenshot(const std::filesystem::path& file) const;

private:
    WindowFrontEnd(World& world, std::unique_ptr<GlContext> context, GlRenderer& renderer,
                   std::filesystem::path screenshotDir, float aspect);

    void HandleWindowEvent(const SDL_Event& event);
    void Resize();
    void FeedInput(const SDL_Event& event);
    void SaveScreenshotOnKey() const;
    void ToggleFrameTimeOverlay();

    World& world_;
    std::unique_ptr<GlContext> context_;
    GlRenderer& renderer_;
    // Nothing when the world has no input system.
    std::unique_ptr<SdlInputAdapter> adapter_;
    Ref<FrameTimeOverlay> frameTimes_;
    std::filesystem::path screenshotDir_;
    float aspect_;
    Letterbox letterbox_;
    glm::ivec2 windowSize_{1};
    glm::ivec2 drawableSize_{1};
    bool minimized_ = false;
    bool closed_ = false;
    // The frame-rate target the swap interval was last set for.
    int pacedFor_ = -2;
};

} // namespace engine
