/*
 * Defines a variant for values passed by name and the conversions that read it back as a wanted
 * type. Each ValueAs specialisation tests the kinds it accepts with std::get_if and returns a
 * copy, or nullopt for the rest, including an empty Value. The specialisations are inline because
 * full specialisations in a header would otherwise be defined more than once.
 */
#pragma once

#include "engine/core/ObjectId.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// An argument or result of a call by name: authored event arguments, component messages, delayed calls.
using Value =
    std::variant<std::monostate, bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4, ObjectId>;

// Converts between the numeric kinds (int and float read as each other, bool from either); nothing for
// kinds that do not convert.
template <class T>
std::optional<T> ValueAs(const Value& value);

// Any non-zero number is true, so 0.5F gives true although it reads as 0 through int.
template <>
inline std::optional<bool> ValueAs<bool>(const Value& value) {
    if (const bool* b = std::get_if<bool>(&value)) {
        return *b;
    }
    if (const int* i = std::get_if<int>(&value)) {
        return *i != 0;
    }
    if (const float* f = std::get_if<float>(&value)) {
        return *f != 0.0F;
    }
    return std::nullopt;
}

// Floats are cut towards zero: 2.9F gives 2 and -2.9F gives -2. The cut value must fit in an int.
template <>
inline std::optional<int> ValueAs<int>(const Value& value) {
    if (const int* i = std::get_if<int>(&value)) {
        return *i;
    }
    if (const float* f = std::get_if<float>(&value)) {
        return static_cast<int>(*f);
    }
    if (const bool* b = std::get_if<bool>(&value)) {
        return *b ? 1 : 0;
    }
    return std::nullopt;
}

// Unlike the int version, this one does not accept bool. Large ints may round: 16777217 becomes
// 16777216.F.
template <>
inline std::optional<float> ValueAs<float>(const Value& value) {
    if (const float* f = std::get_if<float>(&value)) {
        return *f;
    }
    if (const int* i = std::get_if<int>(&value)) {
        return static_cast<float>(*i);
    }
    return std::nullopt;
}

// Only a stored string matches; numbers are not formatted as text.
template <>
inline std::optional<std::string> ValueAs<std::string>(const Value& value) {
    if (const std::string* s = std::get_if<std::string>(&value)) {
        return *s;
    }
    return std::nullopt;
}

// Vectors match their exact size only, with no widening or narrowing.
template <>
inline std::optional<glm::vec2> ValueAs<glm::vec2>(const Value& value) {
    if (const glm::vec2* v = std::get_if<glm::vec2>(&value)) {
        return *v;
    }
    return std::nullopt;
}

template <>
inline std::optional<glm::vec3> ValueAs<glm::vec3>(const Value& value) {
    if (const glm::vec3* v = std::get_if<glm::vec3>(&value)) {
        return *v;
    }
    return std::nullopt;
}

template <>
inline std::optional<glm::vec4> ValueAs<glm::vec4>(const Value& value) {
    if (const glm::vec4* v = std::get_if<glm::vec4>(&value)) {
        return *v;
    }
    return std::nullopt;
}

template <>
inline std::optional<ObjectId> ValueAs<ObjectId>(const Value& value) {
    if (const ObjectId* id = std::get_if<ObjectId>(&value)) {
        return *id;
    }
    return std::nullopt;
}

} // namespace engine
