#pragma once

#include "engine/input/Key.h"

#include <glm/vec2.hpp>
#include <string_view>

namespace engine {

// The running world's input for components: keys, axes and the mouse of the current frame. Without an
// input system everything reads as released and 0.
class Input {
public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static glm::vec2 mousePosition();
};

} // namespace engine
