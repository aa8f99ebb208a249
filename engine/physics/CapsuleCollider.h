#pragma once

#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

// A capsule around center along direction: height is its whole length, caps included (a height below
// twice the radius makes it a sphere). The scale along the direction scales the height, the larger of
// the two others the radius.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5F;
    float height = 2.0F;
    CapsuleDirection direction = CapsuleDirection::Y;

protected:
    ColliderShape ScaledShape(const glm::vec3& scale) const override;
};

} // namespace engine
