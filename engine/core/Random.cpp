/*
 * Produces random numbers from four 64-bit words of state: Seed fills them through SplitMix, and
 * NextBits advances them. The integer, float and shape draws all end in NextBits, so each one
 * moves the shared state, and the order of calls decides the results.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}

// Needs k from 1 to 63, since shifting a 64-bit value by 64 is undefined.
std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

void Random::Seed(std::uint64_t seed) {
    std::uint64_t mix = seed;
    for (std::uint64_t& word : state_) {
        word = SplitMix(mix);
    }
}

std::uint64_t Random::NextBits() {
    const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17U;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

int Random::Range(int minimumInclusive, int maximumExclusive) {
    if (maximumExclusive <= minimumInclusive) {
        return minimumInclusive;
    }
    // Widening first keeps the subtraction from overflowing when the bounds lie further apart than
    // an int can hold.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maximumExclusive) -
                                                          static_cast<std::int64_t>(minimumInclusive));
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    // The limit is a multiple of the span: for a span of 10 it is 18446744073709551610, and the
    // six values from there up are drawn again.
    std::uint64_t bits = NextBits();
    while (bits >= limit) {
        bits = NextBits();
    }
    return static_cast<int>(static_cast<std::int64_t>(minimumInclusive) +
                            static_cast<std::int64_t>(bits % span));
}

float Random::Value() {
    constexpr double kMax24 = 16777215.0;
    // The top 24 bits fit a float's precision exactly, and dividing by 2^24 - 1 lets the result
    // reach 1.
    return static_cast<float>(static_cast<double>(NextBits() >> 40U) / kMax24);
}

float Random::Range(float minimumInclusive, float maximumInclusive) {
    return minimumInclusive + (maximumInclusive - minimumInclusive) * Value();
}

glm::vec2 Random::InsideUnitCircle() {
    while (true) {
        // Braces evaluate left to right, so x is drawn before y with any compiler. Points in the
        // square's corners are rejected, which keeps the disc evenly covered.
        const glm::vec2 point{Range(-1.0F, 1.0F), Range(-1.0F, 1.0F)};
        if (glm::dot(point, point) <= 1.0F) {
            return point;
        }
    }
}

glm::vec3 Random::InsideUnitSphere() {
    while (true) {
        const glm::vec3 point{Range(-1.0F, 1.0F), Range(-1.0F, 1.0F), Range(-1.0F, 1.0F)};
        if (glm::dot(point, point) <= 1.0F) {
            return point;
        }
    }
}

} // namespace engine
