#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace engine {

// One pointer (finger or mouse button) as the UI sees it, in screen pixels (origin bottom left, y up).
struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0F};
    glm::vec2 pressPosition{0.0F};
    // The view-projection of the camera that shows world-space canvases; null when there is none.
    const glm::mat4* worldCamera = nullptr;
};

} // namespace engine
