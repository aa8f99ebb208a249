/*
 * Forwards physics queries to the running world's PhysicsWorld, looking it up on each call so that
 * no pointer is kept across a change of world; without one, OverlapSphere leaves out as it was.
 */
#include "engine/physics/Physics.h"

namespace engine {

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                           TriggerQuery triggers) {
    PhysicsWorld* physics = PhysicsWorld::TryCurrent();
    return physics ? physics->Raycast(ray, maxDistance, mask, triggers) : std::nullopt;
}

void Physics::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                            LayerMask mask, TriggerQuery triggers) {
    if (PhysicsWorld* physics = PhysicsWorld::TryCurrent()) {
        physics->OverlapSphere(center, radius, out, mask, triggers);
    }
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* physics = PhysicsWorld::TryCurrent()) {
        physics->SyncTransforms();
    }
}

} // namespace engine
