/*
 * Answers questions about a collider from its object's current transform, and joins it to the
 * PhysicsWorld while it is enabled. OnEnable adds it and OnDisable removes it. The link between
 * the two sides is body_, which PhysicsWorld sets to an index and which is negative while there is
 * none.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace engine {

int Collider::layer() const {
    return sceneObject().layer();
}

const std::string& Collider::tag() const {
    return sceneObject().tag();
}

bool Collider::CompareTag(std::string_view tag) const {
    return sceneObject().CompareTag(tag);
}

glm::vec3 Collider::WorldCenter() const {
    return transform().TransformPoint(center);
}

glm::quat Collider::WorldRotation() const {
    return transform().rotation();
}

ColliderShape Collider::WorldShape() const {
    // A mirrored object has negative scale; the absolute value keeps the dimensions positive.
    return ScaledShape(glm::abs(transform().lossyScale()));
}

bool Collider::ContainsPoint(const glm::vec3& worldPoint) const {
    return ShapeContainsPoint(WorldShape(), WorldCenter(), WorldRotation(), worldPoint);
}

void Collider::OnEnable() {
    if (auto* physics = world().GetSystem<PhysicsWorld>()) {
        physics->Add(*this);
    }
}

void Collider::OnDisable() {
    if (body_ < 0) {
        return;
    }
    if (auto* physics = world().GetSystem<PhysicsWorld>()) {
        physics->Remove(*this);
    }
    // Remove resets this too; here it also covers a world that no longer yields a PhysicsWorld.
    body_ = -1;
}

} // namespace engine
