#pragma once

#include "engine/reflect/ReadContext.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

// Numbers read from authored files and saved records, checked before they are converted: a value
// beyond the target's range would convert to infinity or, for integers, be undefined. Both throw
// FieldError with the value.
namespace engine {

// A number that fits the field: beyond a float's range it would read as infinity.
template <class T>
T FiniteNumber(const nlohmann::json& value) {
    if (!value.is_number()) {
        throw FieldError("expected a number, got " + DescribeJson(value));
    }
    const T number = value.get<T>();
    if (!std::isfinite(number)) {
        throw FieldError("the number " + DescribeJson(value) + " is out of range");
    }
    return number;
}

// A whole number within T's range, also when written as 3.0; converting any other would be undefined.
template <class T>
T WholeNumber(const nlohmann::json& value) {
    using Limits = std::numeric_limits<T>;
    bool fits = false;
    if (value.is_number_unsigned()) {
        fits = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        fits = Limits::is_signed ? number >= static_cast<std::int64_t>(Limits::min()) &&
                                       number <= static_cast<std::int64_t>(Limits::max())
                                 : number >= 0;
    } else if (value.is_number_float()) {
        const double number = value.get<double>();
        // max() + 1.0 is a power of two, exact as a double even where max() itself is not.
        fits = std::trunc(number) == number && number >= static_cast<double>(Limits::min()) &&
               number < static_cast<double>(Limits::max()) + 1.0;
    } else {
        throw FieldError("expected a whole number, got " + DescribeJson(value));
    }
    if (!fits) {
        throw FieldError("expected a whole number from " + std::to_string(Limits::min()) + " to " +
                         std::to_string(Limits::max()) + ", got " + DescribeJson(value));
    }
    return value.is_number_float() ? static_cast<T>(value.get<double>()) : value.get<T>();
}

} // namespace engine
