#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

enum class UiShape { Solid, Rounded, Circle, Glyph };

// How an image's sprite is drawn. The game's sprites are shapes and icon glyphs rather than pictures:
//   ""                  a plain rectangle
//   "rounded"           a rectangle with corners of kDefaultCornerRadius canvas units
//   "rounded-N"         corners of N canvas units
//   "circle"            the ellipse inside the rectangle
//   "icon-XXXX"         the icon font's glyph at hexadecimal code point XXXX
//   "money", "star"...  named icons of the icon font (see NamedIcon)
// Any other name draws a plain rectangle.
struct SpriteShape {
    UiShape shape = UiShape::Solid;
    float cornerRadius = 0.0F;
    char32_t glyph = 0;

    static constexpr float kDefaultCornerRadius = 24.0F;
};

struct NamedIconEntry {
    std::string_view name;
    char32_t codePoint = 0;
};

SpriteShape ResolveSprite(std::string_view name);
// A named icon's code point in the icon font; 0 for an unknown name.
char32_t NamedIcon(std::string_view name);
// Every named icon, for checking them against the font.
std::span<const NamedIconEntry> NamedIcons();
// The glyph of <sprite index=N> in the default sprite sheet: index 0 is the money icon; 0 for others.
char32_t DefaultSpriteGlyph(int index);

} // namespace engine
