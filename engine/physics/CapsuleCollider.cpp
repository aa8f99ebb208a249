/*
 * Turns a capsule's authored length and radius into its scaled radius and straight half length.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape CapsuleCollider::ScaledShape(const glm::vec3& scale) const {
    const int axis = std::clamp(static_cast<int>(direction), 0, 2);
    const float radial = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    ColliderShape shape;
    shape.kind = ColliderKind::Capsule;
    shape.axis = axis;
    shape.radius = std::abs(radius) * radial;
    // Height 2 and radius 0.5 at scale 1 give 1 - 0.5 = 0.5.
    shape.halfHeight = std::max(0.0F, std::abs(height) * scale[axis] * 0.5F - shape.radius);
    return shape;
}

} // namespace engine
