/*
 * Connects a world to a desktop window: SDL events go in, rendered frames come out. Open makes the
 * GL context first, then the renderer that needs it, and gives the renderer to the world's render
 * system while the front end keeps only a reference. After that the caller alternates PumpEvents,
 * which routes events to window handling or input, and Present. Resize keeps the letterbox, the
 * world's screen metrics and the input adapter in agreement. The letterbox is in drawable pixels
 * while SDL's window and mouse positions are in window coordinates, so values are scaled wherever
 * the two meet.
 */
#include "engine/app/WindowFrontEnd.h"

#include "engine/app/CommandLine.h"
#include "engine/app/FrameTimeOverlay.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Screen.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

constexpr glm::ivec2 kReferenceSize{1125, 2436};
constexpr float kDesktopShare = 0.9F;
constexpr int kMinimizedWaitMilliseconds = 100;

std::string TimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The game is told the size of its letterbox, not of the window. The dots per inch and the refresh
// rate keep the defaults of ScreenMetrics when SDL cannot tell them or reports zero.
ScreenMetrics MetricsFor(SDL_Window* window, const Letterbox& letterbox) {
    ScreenMetrics metrics;
    metrics.width = letterbox.size.x;
    metrics.height = letterbox.size.y;
    // SDL returns a negative index on failure; the first display then stands in.
    const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
    float dpi = 0.0F;
    if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0F) {
        metrics.dpi = dpi;
    }
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        metrics.refreshRate = mode.refresh_rate;
    }
    return metrics;
}

} // namespace

// A drawable wider than the aspect gets bars left and right, otherwise above and below. For 1000 x
// 1000 and an aspect of 0.5 the box is 500 x 1000 at (250, 0). A drawable without area gives an
// empty box, which Resize tests for.
Letterbox FitAspect(const glm::ivec2& drawable, float aspect) {
    Letterbox box;
    if (drawable.x <= 0 || drawable.y <= 0 || aspect <= 0.0F) {
        return box;
    }
    const float drawableAspect = static_cast<float>(drawable.x) / static_cast<float>(drawable.y);
    if (drawableAspect > aspect) {
        // Rounding could give 0 in a very flat drawable; a box with a side of 0 would count as
        // empty.
        box.size = {std::max(1, static_cast<int>(std::lround(static_cast<float>(drawable.y) * aspect))),
                    drawable.y};
    } else {
        box.size = {drawable.x,
                    std::max(1, static_cast<int>(std::lround(static_cast<float>(drawable.x) / aspect)))};
    }
    box.origin = (drawable - box.size) / 2;
    return box;
}

glm::ivec2 DefaultWindowSize(const glm::ivec2& usableDesktop) {
    if (usableDesktop.x <= 0 || usableDesktop.y <= 0) {
        return kReferenceSize / 3;
    }
    const glm::vec2 room = glm::vec2(usableDesktop) * kDesktopShare;
    const glm::vec2 reference(kReferenceSize);
    // A usable desktop of 1920 x 1040 leaves room for 1728 x 936. The height is the tighter limit,
    // 936 / 2436 or about 0.384, so the window becomes 432 x 936. The 1.0 in the list is what
    // prevents scaling up.
    const float scale = std::min({1.0F, room.x / reference.x, room.y / reference.y});
    return glm::max(glm::ivec2(glm::round(reference * scale)), glm::ivec2(1));
}

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::Open(World& world, const CommandLine& commandLine,
                                                     std::string& error) {
    auto* renderSystem = world.GetSystem<RenderSystem>();
    if (!renderSystem) {
        error = "the world has no render system";
        return nullptr;
    }
    GlContextOptions options;
    options.visible = true;
    options.resizable = true;
    options.fullscreen = commandLine.fullscreen;
    if (commandLine.windowWidth > 0 && commandLine.windowHeight > 0) {
        options.width = commandLine.windowWidth;
        options.height = commandLine.windowHeight;
    } else {
        // Video is started here only to ask for the desktop's size and is released again below.
        // SDL counts the starts of a subsystem, so this pair leaves other users of it undisturbed.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("the video system cannot start: ") + SDL_GetError();
            return nullptr;
        }
        SDL_Rect usable{};
        const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
        // Unknown bounds are passed on as zero, for which DefaultWindowSize falls back to a third
        // of the reference, 375 x 812.
        const glm::ivec2 size = DefaultWindowSize(known ? glm::ivec2(usable.w, usable.h) : glm::ivec2(0));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        options.width = size.x;
        options.height = size.y;
    }
    auto context = GlContext::Create(options, error);
    if (!context) {
        return nullptr;
    }
    auto renderer = GlRenderer::Create(error);
    if (!renderer) {
        return nullptr;
    }
    // Taken before the move, as the render system owns the renderer from the next line on. The
    // reference is good only as long as that system keeps this renderer.
    GlRenderer& rendererRef = *renderer;
    renderSystem->SetRenderer(std::move(renderer));
    Log::Info("Rendering with " + context->Description() + ".");
    // The aspect comes from the requested size, not from the window that was made, so in
    // fullscreen the game keeps this shape and gets bars.
    const float aspect = static_cast<float>(options.width) / static_cast<float>(options.height);
    const std::filesystem::path screenshots =
        (commandLine.saveDir.empty() ? std::filesystem::current_path() : commandLine.saveDir) / "screenshots";
    // The constructor is private, out of reach of std::make_unique, hence the plain new.
    auto front = std::unique_ptr<WindowFrontEnd>(
        new WindowFrontEnd(world, std::move(context), rendererRef, screenshots, aspect));
    front->Resize();
    return front;
}

WindowFrontEnd::WindowFrontEnd(World& world, std::unique_ptr<GlContext> context, GlRenderer& renderer,
                               std::filesystem::path screenshotDir, float aspect)
    : world_(world), context_(std::move(context)), renderer_(renderer),
      screenshotDir_(std::move(screenshotDir)), aspect_(aspect) {
    if (auto* input = world.GetSystem<InputSystem>()) {
        adapter_ = std::make_unique<SdlInputAdapter>(*input);
    }
}

// Uses world_, so the world must outlive the front end. The members, context_ among them, are
// destroyed only after this body has run.
WindowFrontEnd::~WindowFrontEnd() {
    // The renderer's GL objects go while their context is still current.
    if (auto* renderSystem = world_.GetSystem<RenderSystem>()) {
        renderSystem->SetRenderer(nullptr);
    }
}

void WindowFrontEnd::Resize() {
    SDL_GetWindowSize(context_->window(), &windowSize_.x, &windowSize_.y);
    context_->DrawableSize(drawableSize_.x, drawableSize_.y);
    letterbox_ = FitAspect(drawableSize_, aspect_);
    // With nothing to draw on, the world keeps its last screen metrics instead of being given a
    // size of zero.
    if (letterbox_.size.x <= 0 || letterbox_.size.y <= 0) {
        return;
    }
    Screen::Set(world_, MetricsFor(context_->window(), letterbox_));
    if (adapter_) {
        // Window coordinates per drawable pixel: a 500 x 1000 window with a 1000 x 2000 drawable
        // gives 0.5. The adapter receives the letterbox in both units, so it can turn pointer
        // positions into screen pixels.
        const glm::vec2 toWindow = glm::vec2(windowSize_) / glm::vec2(glm::max(drawableSize_, glm::ivec2(1)));
        adapter_->SetWindowSize(glm::ivec2(glm::round(glm::vec2(letterbox_.size) * toWindow)),
                                letterbox_.size);
    }
}

bool WindowFrontEnd::PumpEvents() {
    SDL_Event event;
    // The timed wait keeps a minimized window from spinning the main loop, yet returns after 100
    // ms at the latest so that the caller can check its own conditions. An event it fetches has
    // left the queue and must be handled here; the loop below takes the rest.
    if (minimized_ && !closed_ && SDL_WaitEventTimeout(&event, kMinimizedWaitMilliseconds) == 1) {
        HandleWindowEvent(event);
    }
    while (!closed_ && SDL_PollEvent(&event) == 1) {
        HandleWindowEvent(event);
    }
    return !closed_;
}

void WindowFrontEnd::HandleWindowEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        closed_ = true;
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimized_ = false;
            Resize();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Resize();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            world_.SaveNow();
            break;
        default:
            break;
        }
        return;
    }
    // Key repeats are skipped so that holding F3 does not make the overlay flicker or holding F12
    // write a series of files. Both keys still go on to the game's input below.
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        if (event.key.keysym.sym == SDLK_F12) {
            SaveScreenshotOnKey();
        } else if (event.key.keysym.sym == SDLK_F3) {
            ToggleFrameTimeOverlay();
        }
    }
    FeedInput(event);
}

void WindowFrontEnd::FeedInput(const SDL_Event& event) {
    if (!adapter_) {
        return;
    }
    // The adapter sees the game's screen as the whole window: move pointer positions into it.
    SDL_Event moved = event;
    const glm::vec2 toWindow = glm::vec2(windowSize_) / glm::vec2(glm::max(drawableSize_, glm::ivec2(1)));
    // Mouse positions are whole window coordinates, so the offset is converted from pixels first:
    // an origin of 250 pixels at a scale of 0.5 shifts them by 125.
    const glm::ivec2 offset(glm::round(glm::vec2(letterbox_.origin) * toWindow));
    // SDL's y runs down, the letterbox's origin up: the top bar is as tall as the bottom one.
    switch (event.type) {
    case SDL_MOUSEMOTION:
        moved.motion.x -= offset.x;
        moved.motion.y -= offset.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        moved.button.x -= offset.x;
        moved.button.y -= offset.y;
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const glm::vec2 box = glm::max(glm::vec2(letterbox_.size), glm::vec2(1.0F));
        const glm::vec2 origin(letterbox_.origin);
        const glm::vec2 drawable(drawableSize_);
        // SDL gives finger positions as fractions of the window. They become pixels, lose the bar
        // and are divided by the box: with a 1000 pixel drawable and a 500 pixel box at 250, 0.5
        // stays 0.5 and 0.25 becomes 0. A touch on a bar ends up outside 0 to 1.
        moved.tfinger.x = (event.tfinger.x * drawable.x - origin.x) / box.x;
        moved.tfinger.y = (event.tfinger.y * drawable.y - origin.y) / box.y;
        break;
    }
    default:
        break;
    }
    adapter_->Feed(moved);
}

void WindowFrontEnd::Present() {
    const int target = Screen::TargetFrameRate(world_);
    // The swap interval is touched only when the target changes, not on each frame.
    if (target != pacedFor_) {
        // Without a target the display paces the game; with one, the main loop does.
        context_->SetVsync(target <= 0);
        pacedFor_ = target;
    }
    renderer_.Present(drawableSize_.x, drawableSize_.y, letterbox_.origin.x, letterbox_.origin.y,
                      letterbox_.size.x, letterbox_.size.y);
    context_->Swap();
}

bool WindowFrontEnd::SaveScreenshot(const std::filesystem::path& file) const {
    std::string error;
    if (!WritePng(renderer_.ReadFrame(), file, error)) {
        Log::Error("The screenshot cannot be saved: " + error + ".");
        return false;
    }
    Log::Info("Screenshot saved to " + file.generic_string() + ".");
    return true;
}

void WindowFrontEnd::ToggleFrameTimeOverlay() {
    if (FrameTimeOverlay* shown = frameTimes_.Get()) {
        world_.Destroy(shown->sceneObject());
        // Cleared at once, so that the next press goes on to create a new overlay.
        frameTimes_.Reset();
        return;
    }
    frameTimes_ = &FrameTimeOverlay::Create(world_);
}

void WindowFrontEnd::SaveScreenshotOnKey() const {
    SaveScreenshot(screenshotDir_ / ("screenshot-" + TimeStamp() + ".png"));
}

} // namespace engine
