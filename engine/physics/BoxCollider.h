#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of size (local units) around center.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0F};

protected:
    ColliderShape ScaledShape(const glm::vec3& scale) const override;
};

} // namespace engine
