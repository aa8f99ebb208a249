#pragma once

#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The running world's physics queries for components; without a PhysicsWorld nothing is hit.
class Physics {
public:
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = PhysicsWorld::kUnlimited,
                                             LayerMask mask = LayerMask::DefaultRaycastLayers(),
                                             TriggerQuery triggers = TriggerQuery::Collide);
    static void OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                              LayerMask mask = LayerMask::Everything(),
                              TriggerQuery triggers = TriggerQuery::Collide);
    static void SyncTransforms();
};

} // namespace engine
