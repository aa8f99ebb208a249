#pragma once

#include <glm/vec2.hpp>
#include <optional>

namespace engine {
class InputSystem;
class World;
} // namespace engine

// How the autoplayer plays a running tutorial: it taps where the tutorial's hand points, taps the
// screen when a step waits for any touch, and otherwise waits, as a new player following the hand would.
class TutorialFollower {
public:
    // Seconds between two taps on the same hand, so the game can answer each.
    static constexpr double kTapSeconds = 1.0;

    // Whether a tutorial step is running; the autoplayer then does nothing else.
    static bool IsRunning(const engine::World& world);
    // Acts for the current step at most once per tap interval.
    void Follow(engine::World& world, engine::InputSystem& input);

private:
    static std::optional<glm::vec2> HandPoint(const engine::World& world);
    static bool WaitsForAnyTouch(const engine::World& world);

    double nextTap_ = 0.0;
};
