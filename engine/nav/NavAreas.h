#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The named areas of the navigation mesh. An area's index is its bit in an area mask; "Not Walkable"
// marks geometry that blocks without being walked on. Polygons carry their area as Detour's area id
// (index + 1, since Recast reserves 0 for "nothing") and as flags (the area's mask bit), so that a
// query filter selects areas by flags.
class NavAreas {
public:
    static constexpr int kWalkable = 0;
    static constexpr int kNotWalkable = 1;
    static constexpr int kJump = 2;
    static constexpr int kCount = 3;
    static constexpr int kAllAreas = -1;

    // The index of a named area; -1 for a name that is not an area.
    static int FromName(std::string_view name);
    static std::string_view Name(int index);

    static unsigned char ToRecastArea(int index);
    // The area index of a Recast area id; -1 for none.
    static int FromRecastArea(unsigned char area);
    static std::uint16_t Flags(int index) { return static_cast<std::uint16_t>(1U << index); }
    // The polygon flags an area mask admits.
    static std::uint16_t FlagsOfMask(int areaMask);
};

} // namespace engine
