#pragma once

#include <string>

// Prints a float with at most maxDecimals decimals, rounding half away from zero on its shortest decimal
// digits (the way the number patterns "0", "0.#" and "F0" round), with the given decimal separator.
// Trailing zero decimals are dropped unless keepZeros; an integral part of zero prints as "0" unless
// dropZeroInteger (the pattern "#").
struct DecimalText {
    int maxDecimals = 0;
    bool dropZeroInteger = false;
    char separator = '.';

    std::string Print(float value) const;
};
