#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Seedable random numbers with the engine's range rules: integer ranges include the minimum and exclude
// the maximum, float ranges include both ends. The generator (xoshiro256**) is our own, so a seed gives
// the same sequence on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    // minimum when maximum <= minimum.
    int Range(int minimumInclusive, int maximumExclusive);
    float Range(float minimumInclusive, float maximumInclusive);
    // In [0, 1], both ends included.
    float Value();
    glm::vec2 InsideUnitCircle();
    glm::vec3 InsideUnitSphere();
    std::uint64_t NextBits();

private:
    std::uint64_t state_[4] = {};
};

} // namespace engine
