/*
 * Turns a box's full local size into scaled half extents, counting a negative size as positive.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

ColliderShape BoxCollider::ScaledShape(const glm::vec3& scale) const {
    ColliderShape shape;
    shape.kind = ColliderKind::Box;
    shape.halfExtents = glm::abs(size) * scale * 0.5F;
    return shape;
}

} // namespace engine
