/*
 * Scales a sphere by its largest scale component: radius -0.5 under scale (1, 3, 2) gives 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape SphereCollider::ScaledShape(const glm::vec3& scale) const {
    ColliderShape shape;
    shape.kind = ColliderKind::Sphere;
    shape.radius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    return shape;
}

} // namespace engine
