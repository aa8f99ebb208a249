/*
 * Converts keys to their names and back through one table indexed by the numeric value of the key.
 * Both directions share that table, so a name written by KeyName reads back as the same key.
 */
#include "engine/input/Key.h"

#include <array>

namespace engine {
namespace {

// The order must match the Key enumerators exactly, as position is the only link between them:
// Alpha1 has the value 28, and entry 28 is "Alpha1". A key inserted in the enum needs its name at
// the same place here, or the names after it shift to the wrong keys. The array size catches a
// surplus name at compile time, but a missing one only leaves an empty last entry.
constexpr std::array<std::string_view, kKeyCount> kNames{"",           "A",           "B",
                                                         "C",          "D",           "E",
                                                         "F",          "G",           "H",
                                                         "I",          "J",           "K",
                                                         "L",          "M",           "N",
                                                         "O",          "P",           "Q",
                                                         "R",          "S",           "T",
                                                         "U",          "V",           "W",
                                                         "X",          "Y",           "Z",
                                                         "Alpha0",     "Alpha1",      "Alpha2",
                                                         "Alpha3",     "Alpha4",      "Alpha5",
                                                         "Alpha6",     "Alpha7",      "Alpha8",
                                                         "Alpha9",     "Space",       "Return",
                                                         "Escape",     "Tab",         "Backspace",
                                                         "Delete",     "LeftArrow",   "RightArrow",
                                                         "UpArrow",    "DownArrow",   "LeftShift",
                                                         "RightShift", "LeftControl", "RightControl",
                                                         "LeftAlt",    "RightAlt",    "F1",
                                                         "F2",         "F3",          "F4",
                                                         "F5",         "F6",          "F7",
                                                         "F8",         "F9",          "F10",
                                                         "F11",        "F12"};

} // namespace

// The bounds check covers Key::Count and other values cast from outside the enum, which give an
// empty name.
std::string_view KeyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

// A linear search for an exact, case-sensitive match: "Space" is found, "space" gives None.
Key KeyFromName(std::string_view name) {
    if (name.empty()) {
        return Key::None;
    }
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<Key>(i);
        }
    }
    return Key::None;
}

} // namespace engine
