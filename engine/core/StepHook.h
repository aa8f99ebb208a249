#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The component hooks called every step, in the frame's order.
enum class StepHook : std::uint8_t { FixedUpdate, Update, LateUpdate };
inline constexpr std::size_t kStepHookCount = 3;

constexpr std::uint8_t StepHookBit(StepHook hook) {
    return static_cast<std::uint8_t>(1U << static_cast<unsigned>(hook));
}

} // namespace engine
