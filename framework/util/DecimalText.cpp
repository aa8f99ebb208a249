/*
 * Rounds and prints a float by working on its decimal digits as text instead of by arithmetic. The
 * value is split into digits before and after the point, cut to the wanted length, raised by one
 * in the last place if needed, and joined again with sign and separator. Working on the shortest
 * text matters for ties: 1.005F is stored slightly below 1.005, yet prints as 1.01 with two
 * decimals.
 */
#include "framework/util/DecimalText.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// Digits of |value| as the shortest text that reads back as the same float, split at the point.
struct Digits {
    std::string integral;
    std::string fraction;
};

Digits ShortestDigits(float magnitude) {
    // Large enough for the biggest float, which has 39 digits before the point, and for the long
    // run of zeros in the tiniest.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) {
        return {std::string(text), {}};
    }
    return {std::string(text.substr(0, point)), std::string(text.substr(point + 1))};
}

// Adds one to the last digit of a decimal string, carrying to the left; "99" becomes "100".
void IncrementDigits(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

std::string DecimalText::Print(float value) const {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    }
    Digits digits = ShortestDigits(std::fabs(value));
    // maxDecimals must not be negative, as the cast would turn it into a huge count and no digit
    // would be cut.
    const auto keep = static_cast<std::size_t>(maxDecimals);
    const bool roundUp = digits.fraction.size() > keep && digits.fraction[keep] >= '5';
    digits.fraction.resize(std::min(digits.fraction.size(), keep));
    // Both parts are joined without the point so that a carry can run from the decimals into the
    // integral part. For 9.96 with one decimal, "99" becomes "100", which splits again into "10"
    // and "0" and prints as "10".
    std::string number = digits.integral + digits.fraction;
    if (roundUp) {
        IncrementDigits(number);
    }
    // Counted from the right, because a carry may have made the integral part one digit longer.
    const std::size_t integralLength = number.size() - digits.fraction.size();
    std::string integral = number.substr(0, integralLength);
    std::string fraction = number.substr(integralLength);
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    // When there are only zeros the search finds nothing, and the minimum then leaves one zero
    // standing.
    integral.erase(0, std::min(integral.find_first_not_of('0'), integral.size() - 1));
    // Must be decided before the zero is dropped below. It keeps -0.04 with one decimal from
    // printing as "-0".
    const bool isZero = integral == "0" && fraction.empty();
    if (dropZeroInteger && integral == "0") {
        integral.clear();
    }
    std::string text = (value < 0.0F && !isZero) ? "-" : "";
    text += integral;
    if (!fraction.empty()) {
        text += separator;
        text += fraction;
    }
    return text;
}
