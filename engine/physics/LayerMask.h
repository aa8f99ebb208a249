#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

// A set of the 32 object layers, one bit per layer. Layers 0..7 carry the built-in names "Default",
// "TransparentFX", "Ignore Raycast", "Water" and "UI" (0, 1, 2, 4, 5); the others are known by number.
struct LayerMask {
    std::uint32_t value = 0;

    static constexpr int kLayerCount = 32;
    static constexpr int kIgnoreRaycastLayer = 2;

    static constexpr LayerMask Everything() { return {0xFFFFFFFFU}; }
    static constexpr LayerMask Nothing() { return {0U}; }
    // What a ray hits unless told otherwise: every layer but "Ignore Raycast".
    static constexpr LayerMask DefaultRaycastLayers() { return {~(1U << kIgnoreRaycastLayer)}; }
    static constexpr LayerMask Layer(int layer) {
        return layer >= 0 && layer < kLayerCount ? LayerMask{1U << static_cast<unsigned>(layer)} : Nothing();
    }

    // The layer of a built-in name or of a number written as text ("9"); -1 for anything else.
    static int NameToLayer(std::string_view name);
    // The built-in name of a layer, or empty.
    static std::string_view LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return (value & Layer(layer).value) != 0U; }

    friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

} // namespace engine
