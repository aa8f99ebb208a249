#pragma once

#include "engine/core/Color.h"
#include "engine/ui/Rect.h"
#include "tests/app/AirportProcess.h"

#include <filesystem>
#include <glm/vec2.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class RenderEnvironment;
}

// What the offscreen screenshot tests of the shipped level share: colours as the PNG holds them,
// the saved frame, and the colour the level's light gives a face.
namespace rendertest {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// The largest channel difference.
int Distance(const Rgb& a, const Rgb& b);
std::ostream& operator<<(std::ostream& out, const Rgb& c);
Rgb ToRgb(const engine::Color& color);

// The game's own default step, written out in full, so the window's run does not step at the
// battery saver's frame-rate target and reaches the test world's frames at the same game time.
std::string FrameStepText();

// A saved frame, addressed like the screen: pixels from the bottom left, y up.
class Shot {
public:
    explicit Shot(const std::string& file);
    bool loaded() const { return !pixels_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    Rgb At(const glm::vec2& screenPoint) const;
    // Pixels of the rectangle within tolerance of the colour.
    int CountNear(const engine::Rect& rect, const Rgb& colour, int tolerance) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> pixels_;
};

// The shipped level in an offscreen window of that size, run for that many frames at the game's
// default step, its last frame saved to the shot file.
airporttest::RunResult ShootLevel1(int frames, int width, int height, const std::filesystem::path& saveDir,
                                   const std::filesystem::path& shotFile);

// The colour the mesh shader gives an unshadowed face looking up.
Rgb LitFromAbove(const engine::Color& albedo, const engine::RenderEnvironment& environment);

} // namespace rendertest
