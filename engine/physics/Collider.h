#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

namespace engine {

class PhysicsWorld;
class TypeRegistry;

// A shape on a scene object for ray casts, overlap queries and trigger volumes (no dynamics). It takes
// part while it is enabled on an active object of a world that has a PhysicsWorld; its layer and tag
// are its object's. The shape follows the object (position, rotation, scale) at every fixed step and
// after each frame's animation; fields changed in between take effect at the next of those, or at
// PhysicsWorld::SyncTransforms. Components react to triggers through TriggerListener.
class Collider : public Component {
public:
    // In the object's local space.
    glm::vec3 center{0.0F};
    bool isTrigger = false;

    int layer() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Where the shape is now, by the object's transform (not the physics world's copy).
    glm::vec3 WorldCenter() const;
    glm::quat WorldRotation() const;
    ColliderShape WorldShape() const;
    bool ContainsPoint(const glm::vec3& worldPoint) const;

    // Whether the physics world holds it now.
    bool InPhysicsWorld() const { return body_ >= 0; }

protected:
    Collider() = default;

    // The shape with the object's scale (absolute values) applied.
    virtual ColliderShape ScaledShape(const glm::vec3& scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    int body_ = -1;
};

} // namespace engine
