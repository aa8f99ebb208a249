#pragma once

#include "engine/core/Color.h"
#include "engine/tween/SmallFunction.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <type_traits>

namespace engine {

// What happens when a tween with several loops reaches the end of one: start over, play backwards, or
// start over from where it ended (each loop adds the tween's change once more).
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

// How a rotation tween gets to its end: the shortest way; through the Euler angles exactly as given
// (a z of 1800 makes five turns); or by adding the given angles about the local (or world) axes.
enum class RotateMode : std::uint8_t { Fast, FastBeyond360, LocalAxisAdd, WorldAxisAdd };

// The part of a transform a tween animates. Scale is always the local scale.
enum class TransformChannel : std::uint8_t { Position, LocalPosition, Scale, Rotation, LocalRotation };

// The value types a tween interpolates. Every value travels as four floats.
enum class ValueKind : std::uint8_t { None, Float, Vec2, Vec3, Vec4, Quat, Color };

// The callbacks of a tween, all parameterless; set them when the tween is made.
using TweenCallback = SmallFunction<void()>;
using ValueGetter = SmallFunction<glm::vec4(), 48>;
using ValueSetter = SmallFunction<void(glm::vec4), 32>;

template <class V>
struct TweenValueTraits {
    static constexpr bool kSupported = false;
};

template <>
struct TweenValueTraits<float> {
    static constexpr bool kSupported = true;
    static constexpr ValueKind kKind = ValueKind::Float;
    static glm::vec4 Pack(float v) { return {v, 0.0F, 0.0F, 0.0F}; }
    static float Unpack(const glm::vec4& v) { return v.x; }
};

template <>
struct TweenValueTraits<glm::vec2> {
    static constexpr bool kSupported = true;
    static constexpr ValueKind kKind = ValueKind::Vec2;
    static glm::vec4 Pack(const glm::vec2& v) { return {v.x, v.y, 0.0F, 0.0F}; }
    static glm::vec2 Unpack(const glm::vec4& v) { return {v.x, v.y}; }
};

template <>
struct TweenValueTraits<glm::vec3> {
    static constexpr bool kSupported = true;
    static constexpr ValueKind kKind = ValueKind::Vec3;
    static glm::vec4 Pack(const glm::vec3& v) { return {v, 0.0F}; }
    static glm::vec3 Unpack(const glm::vec4& v) { return glm::vec3(v); }
};

template <>
struct TweenValueTraits<glm::vec4> {
    static constexpr bool kSupported = true;
    static constexpr ValueKind kKind = ValueKind::Vec4;
    static glm::vec4 Pack(const glm::vec4& v) { return v; }
    static glm::vec4 Unpack(const glm::vec4& v) { return v; }
};

template <>
struct TweenValueTraits<glm::quat> {
    static constexpr bool kSupported = true;
    static constexpr ValueKind kKind = ValueKind::Quat;
    static glm::vec4 Pack(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
    static glm::quat Unpack(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
};

template <>
struct TweenValueTraits<Color> {
    static constexpr bool kSupported = true;
    static constexpr ValueKind kKind = ValueKind::Color;
    static glm::vec4 Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static Color Unpack(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
};

template <class V>
concept TweenValue = TweenValueTraits<std::remove_cvref_t<V>>::kSupported;

} // namespace engine
