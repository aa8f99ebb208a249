#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around center; the largest axis of the object's scale scales its radius.
class SphereCollider : public Collider {
public:
    float radius = 0.5F;

protected:
    ColliderShape ScaledShape(const glm::vec3& scale) const override;
};

} // namespace engine
