#pragma once

#include "engine/tween/TweenNode.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Random;
}

// Waypoints of punches and shakes: offsets from the start value, each swing weaker than the one before,
// the last one back on the start.
namespace engine::tweening {

// Swings per tween: vibrato per second, at least two (out and back).
int SwingCount(int vibrato, float duration);

// Out along the punch, back past the start by elasticity (0..1) times the remaining strength, and so on.
// Later swings last longer, as a spring settling.
void BuildPunchPath(std::vector<PathPoint>& path, const glm::vec3& punch, float duration, int vibrato,
                    float elasticity);

// Swings in random directions, each turned about half a turn from the previous one, give or take
// randomness degrees, scaled per axis by strength; with fadeOut each swing is weaker than the last.
void BuildShakePath(std::vector<PathPoint>& path, Random& random, const glm::vec3& strength, float duration,
                    int vibrato, float randomness, bool fadeOut);

} // namespace engine::tweening
