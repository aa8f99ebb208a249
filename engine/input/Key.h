#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// Keyboard keys the game and the desktop front end know.
enum class Key : std::uint8_t {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// "E", "Alpha1", "LeftArrow", ...; empty for None.
std::string_view KeyName(Key key);
// The key of a name as KeyName writes it; None for anything else.
Key KeyFromName(std::string_view name);

} // namespace engine
