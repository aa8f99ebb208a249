#pragma once

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace engine {

// One finger on the screen (the mouse's left button is finger 0), in screen pixels (origin bottom
// left, y up). A finger stays listed for the frame in which it was lifted (up), then goes.
struct Finger {
    int index = 0;
    glm::vec2 screenPosition{0.0F};
    glm::vec2 lastScreenPosition{0.0F};
    glm::vec2 startScreenPosition{0.0F};
    // Real seconds since it was pressed.
    float age = 0.0F;
    // The longest distance from the start so far, in pixels.
    float travel = 0.0F;
    bool down = false;
    bool up = false;
    bool tap = false;
    bool startedOverUi = false;
    // Whether the screen point was over a UI element when the finger was lifted.
    bool overUiAtRelease = false;

    bool held() const { return !up; }
    glm::vec2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
    // Whether the tap (or press) belongs to the UI rather than the world.
    bool IsOverUi() const { return startedOverUi || overUiAtRelease; }
};

} // namespace engine
