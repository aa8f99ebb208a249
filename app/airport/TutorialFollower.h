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
    // How far, as a share of the screen's height, the hand may move between two looks and still be
    // taken as resting where it points.
    static constexpr float kRestingShare = 0.02F;

    // Whether a tutorial step is running; the autoplayer then does nothing else.
    static bool IsRunning(const engine::World& world);
    // Acts for the current step at most once per tap interval.
    void Follow(engine::World& world, engine::InputSystem& input);

private:
    static std::optional<glm::vec2> HandPoint(const engine::World& world);
    static bool WaitsForAnyTouch(const engine::World& world);

    // Whether the hand lies where it lay at the last look; a hand still gliding to its target (or
    // following the camera's move) may be over a button that has nothing to do with the step.
    bool HandRests(const engine::World& world, const glm::vec2& point);

    double nextTap_ = 0.0;
    std::optional<glm::vec2> lastHand_;
};
