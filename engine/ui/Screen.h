#pragma once

#include "engine/core/FrameSystem.h"

#include <glm/vec2.hpp>

namespace engine {

class World;

// What the game knows of the display: its size in pixels, its density and refresh rate.
struct ScreenMetrics {
    int width = 1125;
    int height = 2436;
    float dpi = 458.0F;
    // Hertz as the display reports it, fractions included (59.94).
    double refreshRate = 60.0;

    glm::vec2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    float aspect() const {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0F;
    }
    friend bool operator==(const ScreenMetrics&, const ScreenMetrics&) = default;
};

// The world's screen. The window front end sets it at start-up and on every resize; a world that was
// never told (headless runs, tests) draws to a 1125 x 2436 portrait phone screen.
class Screen final : public FrameSystem {
public:
    explicit Screen(const ScreenMetrics& metrics) : metrics_(metrics) {}
    const char* Name() const override { return "Screen"; }

    static const ScreenMetrics& Metrics(const World& world);
    // Lays the screen-space canvases out again. The first call adds the screen to the world's frame
    // systems, so make it from outside the systems' own hooks (at start-up, from input handling).
    static void Set(World& world, const ScreenMetrics& metrics);

    // Frames per second the real-time loop aims for; kDefaultFrameRate leaves the pace to the front
    // end. Headless fixed-step runs ignore it. The first call adds the screen, as Set does.
    static constexpr int kDefaultFrameRate = -1;
    static int TargetFrameRate(const World& world);
    static void SetTargetFrameRate(World& world, int framesPerSecond);

private:
    ScreenMetrics metrics_;
    int targetFrameRate_ = kDefaultFrameRate;
};

} // namespace engine
