#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Collider;
class SceneObject;
class World;

struct RaycastHit {
    glm::vec3 point{0.0F};
    glm::vec3 normal{0.0F};
    float distance = 0.0F;
    Ref<Collider> collider;
    Ref<SceneObject> object;
};

// Whether a query meets trigger colliders.
enum class TriggerQuery { Collide, Ignore };

// The collision world of the colliders (Bullet's collision module, no dynamics). Every fixed step,
// after the components' FixedUpdate, it moves each collider to its object and then reports the pairs
// that started or stopped touching (TriggerListener); a collider that leaves the world (disabled,
// deactivated, destroyed) ends its pairs at once. Pairs are reported exits first, then enters, each in
// the order the colliders were created, so runs repeat exactly. After each frame's animation it moves
// the colliders again, so that late updates and input between frames query what is drawn.
//
// A ray never meets a collider whose shape holds the ray's origin.
class PhysicsWorld final : public FrameSystem {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const char* Name() const override { return "physics"; }
    void FixedStep(World& world) override;
    void Animate(World& world) override;

    // The physics world of the running world, or nothing.
    static PhysicsWorld* TryCurrent();

    // The nearest collider along the ray within maxDistance (nothing for a distance of zero or less, or
    // a direction too short to normalise) on a layer of the mask.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimited,
                                      LayerMask mask = LayerMask::DefaultRaycastLayers(),
                                      TriggerQuery triggers = TriggerQuery::Collide);
    // The colliders touching the sphere, in creation order, appended to out.
    void OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                       LayerMask mask = LayerMask::Everything(),
                       TriggerQuery triggers = TriggerQuery::Collide);

    // Moves every collider to its object now.
    void SyncTransforms();

    std::size_t ColliderCount() const;
    // Pairs touching at the latest fixed step where at least one is a trigger.
    std::size_t TriggerPairCount() const;
    bool AreTouching(const Collider& a, const Collider& b) const;

private:
    friend class Collider;
    struct Impl;

    void Add(Collider& collider);
    void Remove(Collider& collider);

    std::unique_ptr<Impl> impl_;
};

} // namespace engine
