#pragma once

#include "engine/input/Key.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <utility>
#include <vector>

union SDL_Event;

namespace engine {

class InputSystem;

// Feeds SDL's keyboard, mouse, wheel and touch events to the input system through its injection calls.
// The left mouse button is finger 0; touch fingers get 1, 2, ... while they are down, and the mouse
// events SDL makes up from touches are dropped. Window coordinates become drawable pixels with y up.
class SdlInputAdapter {
public:
    explicit SdlInputAdapter(InputSystem& input) : input_(input) {}

    // The window's size in SDL's coordinates and its drawable size in pixels (they differ on high
    // density displays).
    void SetWindowSize(const glm::ivec2& windowSize, const glm::ivec2& drawableSize);
    // False when the event is not input.
    bool Feed(const SDL_Event& event);

private:
    glm::vec2 ToScreen(float x, float y) const;
    int TouchIndex(std::int64_t fingerId, bool pressing);

    InputSystem& input_;
    glm::vec2 windowSize_{1.0F};
    glm::vec2 drawableSize_{1.0F};
    std::vector<std::pair<std::int64_t, int>> touches_;
};

// The key of an SDL key code (SDL_Keycode); None for keys the game does not know.
Key KeyFromSdlKeycode(std::int32_t keycode);

} // namespace engine
