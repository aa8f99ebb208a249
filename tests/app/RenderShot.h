#pragma once

#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>
#include <ostream>
#include <string>
#include <vector>

// What the render tests share: a saved frame read back, and the frame step that lets a window's run
// reach the same game time as a headless test world.
namespace rendertest {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// The largest difference of one channel.
int Distance(const Rgb& a, const Rgb& b);
std::ostream& operator<<(std::ostream& out, const Rgb& c);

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

} // namespace rendertest
