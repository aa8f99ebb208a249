#pragma once

#include <array>
#include <cstddef>

namespace engine {

// Wall-clock time spent in each phase of the frame, summed over the run. For reports and profiling
// only: nothing in the simulation reads it.
enum class FramePhase : std::size_t {
    Fixed,
    Start,
    Update,
    Routines,
    Animate,
    LateUpdate,
    Render,
    EndOfFrame,
    Count
};

struct FrameTimings {
    std::array<double, static_cast<std::size_t>(FramePhase::Count)> seconds{};

    double& operator[](FramePhase phase) { return seconds[static_cast<std::size_t>(phase)]; }
    double operator[](FramePhase phase) const { return seconds[static_cast<std::size_t>(phase)]; }
    static const char* Name(FramePhase phase);
};

} // namespace engine
