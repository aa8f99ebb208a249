/*
 * Shortens a number to at most a few leading digits and a suffix for its power of a thousand. Do
 * counts the characters of the rounded number to pick the suffix from a table built once, on first
 * use.
 */
#include "framework/util/NumberFormatter.h"

#include "engine/core/World.h"
#include "framework/util/DecimalText.h"

#include <cmath>

std::array<std::string, NumberFormatter::kSuffixCount> NumberFormatter::GenerateSuffixes() {
    std::array<std::string, kSuffixCount> table;
    table[0] = "K";
    table[1] = "M";
    table[2] = "B";
    table[3] = "T";
    // The letter pairs follow the four single letters, so aa takes slot 4 and zz slot 679;
    // kSuffixCount must cover them.
    std::size_t slot = 4;
    for (char first = 'a'; first <= 'z'; ++first) {
        for (char second = 'a'; second <= 'z'; ++second) {
            table[slot++] = std::string{first, second};
        }
    }
    return table;
}

const std::array<std::string, NumberFormatter::kSuffixCount>& NumberFormatter::suffixes() {
    static const std::array<std::string, kSuffixCount> table = GenerateSuffixes();
    return table;
}

std::string NumberFormatter::Do(float value, bool integerFormat) {
    const char separator = engine::World::Current().culture().decimalSeparator;
    std::string whole = DecimalText{0, false, separator}.Print(value);
    if (whole.size() <= 3) {
        return whole;
    }
    // 1,234,567 has 7 digits, so k is 2, the divisor a million and the result 1.2M, or 1M with
    // integerFormat.
    const std::size_t k = (whole.size() - 1) / 3;
    if (k > suffixes().size()) {
        return whole;
    }
    const auto divisor = static_cast<float>(std::pow(10.0, 3.0 * static_cast<double>(k)));
    const DecimalText pattern{integerFormat ? 0 : 1, true, separator};
    return pattern.Print(value / divisor) + suffixes()[k - 1];
}
