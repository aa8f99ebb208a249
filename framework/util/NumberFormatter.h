#pragma once

#include <array>
#include <string>

// Compact money texts with thousands suffixes: K, M, B, T, then aa, ab, ... zz.
class NumberFormatter {
public:
    static constexpr std::size_t kSuffixCount = 702;

    static std::string Do(float value, bool integerFormat);
    static const std::array<std::string, kSuffixCount>& suffixes();

private:
    static std::array<std::string, kSuffixCount> GenerateSuffixes();
};
