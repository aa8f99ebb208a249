/*
 * Translates SDL events into injection calls on the input system, which queues them for a later
 * frame. Feed picks the call, using the key code mapping for the keyboard, ToScreen for mouse
 * positions and TouchIndex to turn SDL's touch ids into small finger numbers. SetWindowSize has to
 * be called before the first pointer event and after each resize, because both sizes start at 1 by
 * 1 and all positions are scaled by them.
 */
#include "engine/input/SdlInputAdapter.h"

#include "engine/input/InputSystem.h"

#include <SDL.h>
#include <algorithm>

namespace engine {

// The three ranges are mapped by offset, which relies on letters, digits and function keys being
// consecutive in both SDL's codes and Key: SDLK_F3 is 2 past SDLK_F1 and so becomes F3. Key codes
// follow the keyboard layout, not the physical position. Keypad digits lie outside the ranges and
// give None.
Key KeyFromSdlKeycode(std::int32_t keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    }
    if (keycode >= SDLK_0 && keycode <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (keycode - SDLK_0));
    }
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (keycode - SDLK_F1));
    }
    switch (keycode) {
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    // Android's back key closes what Escape closes on a desktop.
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_LEFT:
        return Key::LeftArrow;
    case SDLK_RIGHT:
        return Key::RightArrow;
    case SDLK_UP:
        return Key::UpArrow;
    case SDLK_DOWN:
        return Key::DownArrow;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_RSHIFT:
        return Key::RightShift;
    case SDLK_LCTRL:
        return Key::LeftControl;
    case SDLK_RCTRL:
        return Key::RightControl;
    case SDLK_LALT:
        return Key::LeftAlt;
    case SDLK_RALT:
        return Key::RightAlt;
    default:
        return Key::None;
    }
}

// Sizes are kept at 1 or more, so a window reported with size 0 cannot cause a division by zero in
// ToScreen.
void SdlInputAdapter::SetWindowSize(const glm::ivec2& windowSize, const glm::ivec2& drawableSize) {
    windowSize_ = glm::max(glm::vec2(windowSize), glm::vec2(1.0F));
    drawableSize_ = glm::max(glm::vec2(drawableSize), glm::vec2(1.0F));
}

// With a window of 800 by 600 and a drawable of 1600 by 1200, the point (100, 50) becomes (200,
// 1100): scaled by 2, then y flipped.
glm::vec2 SdlInputAdapter::ToScreen(float x, float y) const {
    const glm::vec2 scale = drawableSize_ / windowSize_;
    return {x * scale.x, drawableSize_.y - y * scale.y};
}

// A new touch takes the lowest free number from 1 up, leaving 0 to the mouse. If touches 1 and 2
// are down and 1 lifts, the next press is 1 again while the other remains 2. A move or lift of a
// touch whose press was not seen gives -1.
int SdlInputAdapter::TouchIndex(std::int64_t fingerId, bool pressing) {
    const auto it = std::find_if(touches_.begin(), touches_.end(),
                                 [fingerId](const auto& entry) { return entry.first == fingerId; });
    if (it != touches_.end()) {
        return it->second;
    }
    if (!pressing) {
        return -1;
    }
    int index = 1;
    while (std::any_of(touches_.begin(), touches_.end(),
                       [index](const auto& entry) { return entry.second == index; })) {
        ++index;
    }
    touches_.emplace_back(fingerId, index);
    return index;
}

bool SdlInputAdapter::Feed(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const Key key = KeyFromSdlKeycode(event.key.keysym.sym);
        // Auto-repeat and unknown keys are dropped here but still reported as input.
        if (key == Key::None || event.key.repeat != 0) {
            return true;
        }
        if (event.type == SDL_KEYDOWN) {
            input_.PressKey(key);
        } else {
            input_.ReleaseKey(key);
        }
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return true;
        }
        input_.MoveMouse(ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        // Only a move with the left button held also drags finger 0; any other just updates the
        // mouse position.
        if ((event.motion.state & SDL_BUTTON_LMASK) != 0U) {
            input_.MoveFinger(
                0, ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        }
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
            return true;
        }
        const glm::vec2 point =
            ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            input_.PressFinger(0, point);
        } else {
            input_.ReleaseFinger(0, point);
        }
        return true;
    }
    case SDL_MOUSEWHEEL:
        if (event.wheel.which == SDL_TOUCH_MOUSEID) {
            return true;
        }
        // SDL reports the opposite sign when the system flips scrolling, so it is negated to keep
        // positive as away from the user.
        input_.ScrollWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                           : event.wheel.preciseY);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Touch positions arrive as fractions of the window, so they skip ToScreen: (0.25, 0.1) on
        // a 1600 by 1200 drawable is (400, 1080).
        const glm::vec2 point{event.tfinger.x * drawableSize_.x, (1.0F - event.tfinger.y) * drawableSize_.y};
        const int index = TouchIndex(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (index < 0) {
            return true;
        }
        if (event.type == SDL_FINGERDOWN) {
            input_.PressFinger(index, point);
        } else if (event.type == SDL_FINGERMOTION) {
            input_.MoveFinger(index, point);
        } else {
            input_.ReleaseFinger(index, point);
            // Forgotten only after the release has been sent with its number. The number is then
            // free for reuse, even in the same frame, since the release is queued ahead of the
            // next press.
            std::erase_if(touches_, [&](const auto& entry) { return entry.first == event.tfinger.fingerId; });
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace engine
