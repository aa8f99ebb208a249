/*
 * Converts an area index to and from its name and its Recast area id, and reduces area masks to
 * polygon flags, without keeping any state.
 */
#include "engine/nav/NavAreas.h"

#include <Recast.h>
#include <array>

namespace engine {
namespace {

// Indexed by area index, so the order must match the constants in NavAreas.
constexpr std::array<std::string_view, NavAreas::kCount> kNames{"Walkable", "Not Walkable", "Jump"};

} // namespace

int NavAreas::FromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string_view NavAreas::Name(int index) {
    return index >= 0 && index < kCount ? kNames[static_cast<std::size_t>(index)] : std::string_view{};
}

unsigned char NavAreas::ToRecastArea(int index) {
    if (index < 0 || index >= kCount || index == kNotWalkable) {
        return RC_NULL_AREA;
    }
    // Jump, index 2, becomes id 3, and FromRecastArea turns 3 back into 2.
    return static_cast<unsigned char>(index + 1);
}

int NavAreas::FromRecastArea(unsigned char area) {
    const int index = static_cast<int>(area) - 1;
    return index >= 0 && index < kCount && index != kNotWalkable ? index : -1;
}

std::uint16_t NavAreas::FlagsOfMask(int areaMask) {
    // Three areas give binary 111, so kAllAreas (-1) becomes 7.
    constexpr std::uint16_t kAllFlags = (1U << kCount) - 1U;
    return static_cast<std::uint16_t>(static_cast<unsigned>(areaMask) & kAllFlags);
}

} // namespace engine
