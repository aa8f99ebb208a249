/*
 * Walks the text one sequence at a time: the lead byte fixes the length, the bytes after it fill
 * in the code point, and the first broken rule ends the check with false. Empty text is valid.
 */
#include "engine/core/Utf8.h"

#include <cstdint>

namespace engine {
namespace {

// The length of the sequence a lead byte opens, or 0 for a byte that cannot lead one.
int SequenceLength(std::uint8_t lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

} // namespace

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        const int length = SequenceLength(lead);
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            return false;
        }
        // The mask drops the length marker from the lead byte. For E2 82 AC, length 3 gives mask
        // 0x0F and a start of 0x2, then 0x82, then 0x20AC.
        std::uint32_t codePoint = length == 1 ? lead : lead & (0xFFU >> (length + 1));
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0U) != 0x80U) {
                return false;
            }
            codePoint = (codePoint << 6U) | (next & 0x3FU);
        }
        // Two-byte overlong forms need no test here, since SequenceLength refuses the leads C0 and
        // C1.
        const bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        if (overlong || surrogate || codePoint > 0x10FFFF) {
            return false;
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

} // namespace engine
