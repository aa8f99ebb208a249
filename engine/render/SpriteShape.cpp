/*
 * Turns sprite names into shapes, so that content can name a look without an image file.
 * ResolveSprite tries the fixed names and prefixes first and the icon table last; whatever matches
 * nothing or carries a malformed number keeps the default solid rectangle.
 */
#include "engine/render/SpriteShape.h"

#include <array>
#include <charconv>

namespace engine {
namespace {

// Code points of the icon font (Font Awesome 4); the names are those the content's sprites use.
constexpr std::array<NamedIconEntry, 37> kIcons{{
    {"money", 0xF0D6},
    {"star", 0xF005},
    {"diamond", 0xF219},
    {"gem", 0xF219},
    {"upgrade-coin", 0xF0AA},
    {"plane", 0xF072},
    {"airliner", 0xF072},
    {"jet", 0xF0FB},
    {"minibus", 0xF1D8},
    {"fuel", 0xF043},
    {"catering", 0xF0F5},
    {"wrench", 0xF0AD},
    {"lock", 0xF023},
    {"check", 0xF00C},
    {"arrow-up", 0xF062},
    {"hand", 0xF0A6},
    {"task_earnmoney", 0xF0D6},
    {"task_getmoney", 0xF19C},
    {"task_conductbustrip", 0xF072},
    {"task_upgradeapron", 0xF01B},
    {"task_upgradehangar", 0xF0AD},
    {"bolt", 0xF0E7},
    {"trophy", 0xF091},
    {"building", 0xF1AD},
    {"crew", 0xF0C0},
    {"task_upgradecheckin", 0xF01B},
    {"task_unlockcheckin", 0xF09C},
    {"task_buysideupgrade", 0xF07A},
    {"gear", 0xF013},
    {"music", 0xF001},
    {"sound", 0xF028},
    {"haptic", 0xF10B},
    {"battery", 0xF240},
    {"bell", 0xF0F3},
    {"car", 0xF1B9},
    {"key", 0xF084},
    {"suitcase", 0xF0F2},
}};

// The whole text must be used up: "12px" stops at the p and is refused.
bool Parsed(std::string_view text, std::from_chars_result result) {
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

bool ParseNumber(std::string_view text, float& out) {
    return Parsed(text, std::from_chars(text.data(), text.data() + text.size(), out));
}

// Takes bare digits such as F005; with a 0x prefix, parsing would stop at the x and Parsed would
// refuse it.
bool ParseHex(std::string_view text, std::uint32_t& out) {
    return Parsed(text, std::from_chars(text.data(), text.data() + text.size(), out, 16));
}

} // namespace

// Compares names exactly, case included. As 0 means not found, no entry of the table may use it.
char32_t NamedIcon(std::string_view name) {
    for (const NamedIconEntry& icon : kIcons) {
        if (icon.name == name) {
            return icon.codePoint;
        }
    }
    return 0;
}

std::span<const NamedIconEntry> NamedIcons() {
    return kIcons;
}

char32_t DefaultSpriteGlyph(int index) {
    return index == 0 ? NamedIcon("money") : 0;
}

SpriteShape ResolveSprite(std::string_view name) {
    SpriteShape sprite;
    if (name == "rounded") {
        sprite.shape = UiShape::Rounded;
        sprite.cornerRadius = SpriteShape::kDefaultCornerRadius;
    } else if (name.starts_with("rounded-")) {
        float radius = 0.0F;
        // "rounded-12" leaves "12" after the eight characters of the prefix. The comparison also
        // turns away nan, which from_chars accepts.
        if (ParseNumber(name.substr(8), radius) && radius >= 0.0F) {
            sprite.shape = UiShape::Rounded;
            sprite.cornerRadius = radius;
        }
    } else if (name == "circle") {
        sprite.shape = UiShape::Circle;
    } else if (name.starts_with("icon-")) {
        std::uint32_t codePoint = 0;
        // 0x10FFFF is the last Unicode code point, and 0 is kept for no glyph.
        if (ParseHex(name.substr(5), codePoint) && codePoint > 0 && codePoint <= 0x10FFFF) {
            sprite.shape = UiShape::Glyph;
            sprite.glyph = codePoint;
        }
    } else if (const char32_t icon = NamedIcon(name)) {
        sprite.shape = UiShape::Glyph;
        sprite.glyph = icon;
    }
    return sprite;
}

} // namespace engine
