/*
 * Keeps the display metrics and the wanted frame rate in a frame system owned by the world, which
 * the first setter creates. Until then, reads answer with the defaults. New metrics are stored
 * before the overlay root canvases are laid out, so a layout that asks for Metrics gets the new
 * ones.
 */
#include "engine/ui/Screen.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

#include <memory>

namespace engine {
namespace {

constexpr ScreenMetrics kHeadlessScreen{};

} // namespace

const ScreenMetrics& Screen::Metrics(const World& world) {
    const Screen* screen = world.GetSystem<Screen>();
    return screen ? screen->metrics_ : kHeadlessScreen;
}

void Screen::Set(World& world, const ScreenMetrics& metrics) {
    if (Screen* screen = world.GetSystem<Screen>()) {
        if (screen->metrics_ == metrics) {
            return;
        }
        screen->metrics_ = metrics;
    } else {
        world.AddSystem(std::make_unique<Screen>(metrics));
    }
    for (Canvas* canvas : world.FindObjectsOfType<Canvas>(true)) {
        if (canvas->isRootCanvas() && canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
            canvas->UpdateLayout();
        }
    }
}

int Screen::TargetFrameRate(const World& world) {
    const Screen* screen = world.GetSystem<Screen>();
    return screen ? screen->targetFrameRate_ : kDefaultFrameRate;
}

void Screen::SetTargetFrameRate(World& world, int framesPerSecond) {
    Screen* screen = world.GetSystem<Screen>();
    if (!screen) {
        // Created with the headless metrics, so setting only a frame rate leaves what Metrics
        // returns unchanged; a later Set finds this system and replaces them.
        world.AddSystem(std::make_unique<Screen>(kHeadlessScreen));
        screen = world.GetSystem<Screen>();
    }
    screen->targetFrameRate_ = framesPerSecond;
}

} // namespace engine
