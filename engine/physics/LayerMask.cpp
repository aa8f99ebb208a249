/*
 * Translates between layer names, layer numbers and masks.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <charconv>

namespace engine {
namespace {

// The position is the layer number, so "Water" is 4; empty entries are layers without a name.
constexpr std::array<std::string_view, 8> kBuiltInNames{
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", ""};

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the unnamed entry at 3.
    if (name.empty()) {
        return -1;
    }
    for (std::size_t layer = 0; layer < kBuiltInNames.size(); ++layer) {
        if (kBuiltInNames[layer] == name) {
            return static_cast<int>(layer);
        }
    }
    int number = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The number must use up the whole text: "9" gives 9, while "9a" and "32" give -1.
    if (error != std::errc{} || end != name.data() + name.size() || number < 0 || number >= kLayerCount) {
        return -1;
    }
    return number;
}

std::string_view LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= static_cast<int>(kBuiltInNames.size())) {
        return {};
    }
    return kBuiltInNames[static_cast<std::size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names) {
        // An unknown name arrives as -1, for which Layer returns the empty mask.
        mask.value |= Layer(NameToLayer(name)).value;
    }
    return mask;
}

} // namespace engine
