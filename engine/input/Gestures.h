#pragma once

#include "engine/input/Finger.h"

#include <glm/vec2.hpp>
#include <vector>

namespace engine {

// Which fingers take part in a camera gesture: those held this frame (not lifted), by default not the
// ones that began on the UI, and only when there are at least requiredCount of them.
struct FingerFilter {
    bool ignoreStartedOverUi = true;
    int requiredCount = 1;
};

// Drag and pinch data of the current frame, for camera controllers.
class Gestures {
public:
    static int Count(const std::vector<Finger>& fingers, const FingerFilter& filter = {});
    // The mean position of the fingers now and in the previous frame.
    static glm::vec2 ScreenCenter(const std::vector<Finger>& fingers, const FingerFilter& filter = {});
    static glm::vec2 LastScreenCenter(const std::vector<Finger>& fingers, const FingerFilter& filter = {});
    // The mean movement since the previous frame, in pixels: a drag.
    static glm::vec2 ScreenDelta(const std::vector<Finger>& fingers, const FingerFilter& filter = {});
    // How far the fingers spread since the previous frame: above 1 apart (zoom in), below 1 together.
    // Needs two fingers; the wheel multiplies it by (1 + wheelSensitivity) per notch away from the user.
    static float PinchScale(const std::vector<Finger>& fingers, float wheelNotches = 0.0F,
                            float wheelSensitivity = 0.1F, const FingerFilter& filter = {true, 2});
};

} // namespace engine
