#pragma once

#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The engine's one Euler convention, in degrees: rotate about Z, then X, then Y (q = qY * qX * qZ),
// with +Y up and +Z forward. Everything that turns angles into rotations goes through these two.
glm::quat EulerDegreesToQuat(const glm::vec3& degrees);
// Angles in [0, 360), the inverse of EulerDegreesToQuat up to equivalent rotations.
glm::vec3 QuatToEulerDegrees(const glm::quat& rotation);

// a + b held to the int range: counters read back from a save may hold any value, and counting on
// from the largest must not overflow.
int SaturatingAdd(int a, int b);

// Bit for bit: a signed zero differs from zero, and a value cached from one answers for the other only
// when they match this way.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

inline constexpr glm::vec3 kForward{0.0F, 0.0F, 1.0F};
inline constexpr glm::vec3 kUp{0.0F, 1.0F, 0.0F};
inline constexpr glm::vec3 kRight{1.0F, 0.0F, 0.0F};

} // namespace engine
