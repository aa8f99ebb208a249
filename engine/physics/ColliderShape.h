#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace engine {

enum class ColliderKind { Box, Sphere, Capsule };

// A collider's shape in world units (the object's scale applied), around its centre, in its own axes.
struct ColliderShape {
    ColliderKind kind = ColliderKind::Box;
    glm::vec3 halfExtents{0.5F};
    // Sphere and capsule.
    float radius = 0.5F;
    // Capsule: half the length of the straight part between the two caps, along axis (0 x, 1 y, 2 z).
    float halfHeight = 0.0F;
    int axis = 1;

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

// Whether a world point lies inside (or on) a shape placed at centre and turned by rotation.
bool ShapeContainsPoint(const ColliderShape& shape, const glm::vec3& centre, const glm::quat& rotation,
                        const glm::vec3& point);

struct ShapeRayHit {
    float distance = 0.0F;
    glm::vec3 normal{0.0F};
};

// Where a ray (unit direction) from outside the shape first meets its surface within maxDistance.
std::optional<ShapeRayHit> RaycastShape(const ColliderShape& shape, const glm::vec3& centre,
                                        const glm::quat& rotation, const glm::vec3& origin,
                                        const glm::vec3& direction, float maxDistance);

} // namespace engine
