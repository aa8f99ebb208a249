#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/ScratchLists.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerListener.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>
#include <cstdint>
#include <exception>
#include <glm/geometric.hpp>
#include <iterator>

namespace engine {
namespace {

// Bullet's default convex margin rounds box edges; small boxes get a proportionally smaller one.
constexpr float kBoxMargin = 0.04F;
constexpr float kSmallestDimension = 1e-4F;
// How far inside a box's core a centre must lie to count as surely inside, beyond GJK's tolerances.
constexpr float kDeepInside = 0.01F;
// Up to this many bodies, contact tests scan the bodies' boxes instead of walking the broad phase's tree.
constexpr int kMostScannedBodies = 128;
// A ray without a length limit still needs an end: past the world's bounds by this much.
constexpr float kRayBeyondWorld = 1.0F;

btVector3 ToBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

glm::vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape) {
    switch (shape.kind) {
    case ColliderKind::Box: {
        const glm::vec3 half = glm::max(shape.halfExtents, glm::vec3(kSmallestDimension));
        auto box = std::make_unique<btBoxShape>(ToBullet(half));
        // A smallest half extent of 1 keeps the 0.04 margin; one of 0.1 gets 0.025.
        box->setMargin(std::min(kBoxMargin, 0.25F * std::min({half.x, half.y, half.z})));
        return box;
    }
    case ColliderKind::Sphere:
        return std::make_unique<btSphereShape>(std::max(shape.radius, kSmallestDimension));
    case ColliderKind::Capsule: {
        const float radius = std::max(shape.radius, kSmallestDimension);
        // Bullet measures a capsule's height between the centres of its caps, without the radius.
        const float height = 2.0F * shape.halfHeight;
        if (shape.axis == 0) {
            return std::make_unique<btCapsuleShapeX>(radius, height);
        }
        if (shape.axis == 2) {
            return std::make_unique<btCapsuleShapeZ>(radius, height);
        }
        return std::make_unique<btCapsuleShape>(radius, height);
    }
    }
    return nullptr;
}

Collider* ColliderOf(const btCollisionObject* object) {
    // Add stores the pointer as a Collider*, the type this cast from void* needs. Remove clears
    // it, so a free slot gives null.
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

// A listener that throws must not take the fixed step down with it.
template <class Notify>
void Guarded(const SceneObject& object, Notify&& notify) {
    try {
        notify();
    } catch (const std::exception& error) {
        Log::Error("A trigger notification of '" + object.name() + "' failed: " + error.what());
    }
}

// Tells every listener on the object. keepGoing is asked before each listener: an enter stops once a
// listener has ended the contact (its exit then went out already).
template <class KeepGoing>
void NotifyObject(SceneObject& object, Collider& other, bool enter, KeepGoing&& keepGoing) {
    // By index: a listener may add components.
    for (std::size_t i = 0; i < object.components().size() && keepGoing(); ++i) {
        // Fetched by index on each round, because the list may have been reallocated. Its size is
        // read again too, so components appended by a listener are reached as well.
        Component* component = object.components()[i].get();
        auto* listener = dynamic_cast<TriggerListener*>(component);
        // Asked before each listener, since an earlier one may have requested the destruction of
        // this component or of the whole object.
        if (!listener || component->IsDestroyRequested() || object.IsDestroyRequested()) {
            continue;
        }
        Guarded(object, [&] {
            if (enter) {
                listener->OnTriggerEnter(other);
            } else {
                listener->OnTriggerExit(other);
            }
        });
    }
}

} // namespace

struct PhysicsWorld::Impl {
    struct Body {
        Collider* collider = nullptr;
        std::unique_ptr<btCollisionObject> object;
        std::unique_ptr<btCollisionShape> shape;
        ColliderShape dims;
        glm::vec3 centre{0.0F};
        glm::quat rotation{1.0F, 0.0F, 0.0F, 0.0F};
        // The collider's settings as the contact tests last saw them.
        bool trigger = false;
        bool layerMet = false;
        // Placed, moved, reshaped or with other settings since the last contact tests: its contacts
        // are tested again, while the pairs of two unchanged bodies stand as they are.
        bool changed = false;
        bool placed = false;
        // In Bullet's world: once its object's transform is finite.
        bool inWorld = false;
    };

    // Two colliders in contact, the older first, and which side has heard of the contact.
    struct Pair {
        ObjectId a;
        ObjectId b;
        int bodyA = -1;
        int bodyB = -1;
        bool enteredA = false;
        bool enteredB = false;
    };

    // Sorts by the first serial and then the second: pair (3, 7) comes before (4, 1). This relies
    // on a serial fitting into 32 bits.
    static std::uint64_t Order(const Pair& pair) {
        return (static_cast<std::uint64_t>(pair.a.serial) << 32U) | pair.b.serial;
    }
    static bool Before(const Pair& x, const Pair& y) { return Order(x) < Order(y); }
    static bool Same(const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }

    static Pair MakePair(const Collider& x, const Collider& y) {
        const bool xFirst = x.Id().serial < y.Id().serial;
        const Collider& first = xFirst ? x : y;
        const Collider& second = xFirst ? y : x;
        return Pair{first.Id(), second.Id(), first.body_, second.body_, false, false};
    }

    // Whether a shape touches another: GJK without margins, then the margins (a sphere's whole radius)
    // added back, so that no penetration depth is ever worked out.
    static bool Touching(const btConvexShape& a, const btTransform& placeA, const btConvexShape& b,
                         const btTransform& placeB) {
        btGjkEpaSolver2::sResults results;
        const btVector3 guess = placeA.getOrigin() - placeB.getOrigin();
        if (btGjkEpaSolver2::Distance(&a, placeA, &b, placeB, guess, results)) {
            return results.distance <= a.getMargin() + b.getMargin();
        }
        // Penetrating, or too close to tell (GJK gives up on shapes that just touch).
        return true;
    }

    // Finds the colliders whose boxes overlap a box, then keeps those whose shapes touch the query
    // shape.
    struct ContactCollector final : btBroadphaseAabbCallback {
        const btConvexShape* shape = nullptr;
        btTransform placement;
        LayerMask mask = LayerMask::Everything();
        bool ignoreTriggers = false;
        std::vector<Collider*>* found = nullptr;

        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            Collider* other = ColliderOf(object);
            if (!other || !mask.Contains(other->layer()) || (ignoreTriggers && other->isTrigger)) {
                return true;
            }
            const auto* otherShape = static_cast<const btConvexShape*>(object->getCollisionShape());
            if (Touching(*shape, placement, *otherShape, object->getWorldTransform())) {
                found->push_back(other);
            }
            return true;
        }
    };

    struct ScannedBox {
        btDbvtVolume box;
        int body = -1;
    };

    // The bodies whose boxes in the broad phase's tree overlap a box.
    struct BodyCollector final : btBroadphaseAabbCallback {
        std::vector<int>* found = nullptr;

        bool process(const btBroadphaseProxy* proxy) override {
            found->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex());
            return true;
        }
    };

    // Tests the shapes whose boxes the ray crosses exactly, keeping the nearest.
    struct RayCollector final : btBroadphaseRayCallback {
        RayCollector(const Impl& impl, const glm::vec3& origin, const glm::vec3& direction, float length)
            : impl(impl), origin(origin), direction(direction), length(length) {
            // Bullet's tree walk reads these inherited fields to test boxes against the ray. A
            // zero component gets a huge inverse in place of a division by zero, and the sign
            // tells which side of a box is met first.
            for (int axis = 0; axis < 3; ++axis) {
                m_rayDirectionInverse[axis] =
                    direction[axis] == 0.0F ? BT_LARGE_FLOAT : 1.0F / direction[axis];
                m_signs[axis] = m_rayDirectionInverse[axis] < 0.0F ? 1U : 0U;
            }
            // The direction has unit length, so this limit is a distance in world units.
            m_lambda_max = length;
        }

        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            Collider* collider = ColliderOf(object);
            if (!collider || !mask.Contains(collider->layer()) || (ignoreTriggers && collider->isTrigger)) {
                return true;
            }
            // Add stores the slot number as the user index, which leads back to the synced copy of
            // the shape.
            const Body& body = impl.bodies[static_cast<std::size_t>(object->getUserIndex())];
            // A ray that starts inside a collider passes through it; RaycastShape expects an
            // origin outside the shape.
            if (ShapeContainsPoint(body.dims, body.centre, body.rotation, origin)) {
                return true;
            }
            // Farther shapes are refused early. A hit at exactly this distance still comes back,
            // which the tie rule below needs.
            const float reach = nearest ? nearest->distance : length;
            const auto hit = RaycastShape(body.dims, body.centre, body.rotation, origin, direction, reach);
            // Equal distances go to the older collider, whatever order the tree visits them in.
            const bool better = hit && (!nearest || hit->distance < nearest->distance ||
                                        (hit->distance == nearest->distance &&
                                         collider->Id().serial < nearestCollider->Id().serial));
            if (better) {
                nearest = hit;
                nearestCollider = collider;
            }
            return true;
        }

        const Impl& impl;
        glm::vec3 origin;
        glm::vec3 direction;
        float length;
        LayerMask mask = LayerMask::DefaultRaycastLayers();
        bool ignoreTriggers = false;
        std::optional<ShapeRayHit> nearest;
        Collider* nearestCollider = nullptr;
    };

    Impl()
        : dispatcher(&configuration), broadphase(&pairCache),
          collisionWorld(&dispatcher, &broadphase, &configuration) {
        // Contacts are asked for per trigger; the broad phase only answers box queries.
        broadphase.m_deferedcollide = true;
    }

    Body& BodyOf(const Collider& collider) { return BodyAt(collider.body_); }
    Body& BodyAt(int index) { return bodies[static_cast<std::size_t>(index)]; }

    void MarkChanged(Body& body) {
        if (!body.changed) {
            body.changed = true;
            changedBodies.push_back(body.collider->body_);
        }
    }

    bool Sync(Body& body) {
        const Collider& collider = *body.collider;
        const Transform& transform = collider.transform();
        const glm::vec3 centre = transform.TransformPoint(collider.center);
        const glm::quat rotation = transform.rotation();
        const ColliderShape dims = collider.WorldShape();
        if (!IsFinite(centre) || !IsFinite(dims.halfExtents) || !std::isfinite(dims.radius) ||
            !std::isfinite(dims.halfHeight)) {
            return false;
        }
        if (body.placed && centre == body.centre && rotation == body.rotation && dims == body.dims) {
            return false;
        }
        if (!body.shape || !(dims == body.dims)) {
            body.shape = MakeShape(dims);
            body.object->setCollisionShape(body.shape.get());
        }
        body.dims = dims;
        body.centre = centre;
        body.rotation = rotation;
        body.placed = true;
        body.object->setWorldTransform(
            btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(centre)));
        MarkChanged(body);
        return true;
    }

    // A collider that turns into or out of a trigger, or moves to or from a layer the contact tests
    // skip, has its contacts tested again.
    void NoteSettings(Body& body) {
        const bool trigger = body.collider->isTrigger;
        const bool layerMet = LayerMask::Everything().Contains(body.collider->layer());
        if (trigger != body.trigger || layerMet != body.layerMet) {
            body.trigger = trigger;
            body.layerMet = layerMet;
            MarkChanged(body);
        }
    }

    void SyncAll() {
        for (Body& body : bodies) {
            if (!body.collider) {
                continue;
            }
            NoteSettings(body);
            if (Sync(body)) {
                Place(body);
            }
        }
    }

    // Makes Bullet work out the bounding box again, so Sync must have set the shape and transform
    // before.
    void Place(Body& body) {
        if (body.inWorld) {
            collisionWorld.updateSingleAabb(body.object.get());
        } else {
            collisionWorld.addCollisionObject(body.object.get());
            body.inWorld = true;
        }
    }

    static const btDbvtProxy& ProxyOf(const Body& body) {
        return *static_cast<const btDbvtProxy*>(body.object->getBroadphaseHandle());
    }

    // Shapes whose cores (the shapes without their margins) share a point touch, whatever GJK makes of
    // them. A body's centre lies in its own core, so a centre well inside a box's core settles the
    // common case of a small body inside a large volume without GJK.
    static bool CentreDeepInBox(const Body& box, const Body& body) {
        if (box.dims.kind != ColliderKind::Box) {
            return false;
        }
        const btTransform& boxPlacement = box.object->getWorldTransform();
        const btVector3 local = boxPlacement.invXform(body.object->getWorldTransform().getOrigin());
        const btVector3 core = static_cast<const btBoxShape&>(*box.shape).getHalfExtentsWithoutMargin();
        return std::abs(local.x()) < core.x() - kDeepInside && std::abs(local.y()) < core.y() - kDeepInside &&
               std::abs(local.z()) < core.z() - kDeepInside;
    }

    // Whether the trigger's own box query meets the other body and their shapes touch. The query
    // meets what the broad phase's tree holds: the other's (enlarged) box against the trigger's box.
    static bool TriggerMeets(const Body& trigger, const Body& other) {
        const Collider& otherCollider = *other.collider;
        if (!trigger.collider->isTrigger || !LayerMask::Everything().Contains(otherCollider.layer()) ||
            &otherCollider.sceneObject() == &trigger.collider->sceneObject()) {
            return false;
        }
        const btDbvtProxy& triggerProxy = ProxyOf(trigger);
        const btDbvtVolume triggerBox = btDbvtVolume::FromMM(triggerProxy.m_aabbMin, triggerProxy.m_aabbMax);
        if (!Intersect(ProxyOf(other).leaf->volume, triggerBox)) {
            return false;
        }
        if (CentreDeepInBox(trigger, other) || CentreDeepInBox(other, trigger)) {
            return true;
        }
        return Touching(
            *static_cast<const btConvexShape*>(trigger.shape.get()), trigger.object->getWorldTransform(),
            *static_cast<const btConvexShape*>(other.shape.get()), other.object->getWorldTransform());
    }

    // The bodies whose boxes in the broad phase's tree overlap the box, as the tree's own query finds
    // them. For a few dozen bodies a scan of their boxes is quicker than the walk down the tree.
    void GatherCandidates(const btDbvtVolume& box) {
        candidates.clear();
        if (scannedBoxes.empty()) {
            BodyCollector collector;
            collector.found = &candidates;
            broadphase.aabbTest(box.Mins(), box.Maxs(), collector);
            return;
        }
        for (const ScannedBox& scanned : scannedBoxes) {
            if (Intersect(scanned.box, box)) {
                candidates.push_back(scanned.body);
            }
        }
    }

    void GatherScannedBoxes() {
        scannedBoxes.clear();
        if (collisionWorld.getNumCollisionObjects() > kMostScannedBodies) {
            return;
        }
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            if (bodies[i].collider && bodies[i].inWorld) {
                scannedBoxes.push_back({ProxyOf(bodies[i]).leaf->volume, static_cast<int>(i)});
            }
        }
    }

    // The pairs of a changed body that touch now; a pair of two changed bodies comes from the one
    // with the lower index.
    void CollectContactsOf(const Body& body, std::vector<Pair>& out) {
        const int index = body.collider->body_;
        GatherCandidates(ProxyOf(body).leaf->volume);
        for (const int otherIndex : candidates) {
            const Body& other = bodies[static_cast<std::size_t>(otherIndex)];
            if (otherIndex == index || (other.changed && otherIndex < index)) {
                continue;
            }
            if (TriggerMeets(body, other) || TriggerMeets(other, body)) {
                out.push_back(MakePair(*body.collider, *other.collider));
            }
        }
    }

    // Every pair now touching where one side is a trigger, sorted, without repeats: the earlier pairs
    // of unchanged bodies, and the changed bodies' contacts tested anew.
    void CollectTouchingPairs(std::vector<Pair>& out) {
        kept.clear();
        for (const Pair& pair : pairs) {
            if (!BodyAt(pair.bodyA).changed && !BodyAt(pair.bodyB).changed) {
                kept.push_back(pair);
            }
        }
        fresh.clear();
        GatherScannedBoxes();
        for (const int index : changedBodies) {
            const Body& body = BodyAt(index);
            if (body.collider && body.inWorld) {
                CollectContactsOf(body, fresh);
            }
        }
        for (const int index : changedBodies) {
            BodyAt(index).changed = false;
        }
        changedBodies.clear();
        std::sort(fresh.begin(), fresh.end(), Before);
        fresh.erase(std::unique(fresh.begin(), fresh.end(), Same), fresh.end());
        out.clear();
        std::merge(kept.begin(), kept.end(), fresh.begin(), fresh.end(), std::back_inserter(out), Before);
    }

    // Splits old and current pairs into ended and begun ones; pairs that go on keep their state.
    void Compare(std::vector<Pair>& current) {
        // Walks both sorted lists side by side. With old pairs 1-2 and 1-5 and current pairs 1-2
        // and 3-4, 1-2 goes on, 1-5 has ended and 3-4 has begun.
        ended.clear();
        begun.clear();
        auto old = pairs.begin();
        for (Pair& pair : current) {
            while (old != pairs.end() && Before(*old, pair)) {
                ended.push_back(*old++);
            }
            if (old != pairs.end() && Same(*old, pair)) {
                // Carried over so that the exit later reaches just the sides that heard the enter.
                pair.enteredA = old->enteredA;
                pair.enteredB = old->enteredB;
                ++old;
            } else {
                begun.push_back(pair);
            }
        }
        // Old pairs sorted after the last current one have ended too.
        ended.insert(ended.end(), old, pairs.end());
    }

    // A binary search that returns null once the contact has ended. The pointer is void after any
    // change to pairs, so look it up again after notifying.
    Pair* FindPair(const Pair& key) {
        const auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                                         [](const Pair& x, const Pair& y) { return Before(x, y); });
        return it != pairs.end() && Same(*it, key) ? &*it : nullptr;
    }

    // Tells each side that heard the enter. The pair must already be out of pairs, or a listener
    // that disables a collider would cause a second exit. If either collider is gone, nothing is
    // sent.
    static void DeliverExit(const Pair& pair) {
        Collider* a = Ref<Collider>::FromId(pair.a).Get();
        Collider* b = Ref<Collider>::FromId(pair.b).Get();
        if (!a || !b) {
            return;
        }
        // Exits go to the remaining listeners whatever an earlier one did, as no later notice
        // would make up for it.
        const auto always = [] { return true; };
        if (pair.enteredA) {
            NotifyObject(a->sceneObject(), *b, false, always);
        }
        // A listener may have unloaded the scene.
        a = Ref<Collider>::FromId(pair.a).Get();
        b = Ref<Collider>::FromId(pair.b).Get();
        if (pair.enteredB && a && b) {
            NotifyObject(b->sceneObject(), *a, false, always);
        }
    }

    // Each side hears the enter only while the contact lasts: a listener may end it on the spot.
    void DeliverEnter(const Pair& key) {
        const auto live = [&] { return FindPair(key) != nullptr; };
        Pair* pair = FindPair(key);
        Collider* a = Ref<Collider>::FromId(key.a).Get();
        Collider* b = Ref<Collider>::FromId(key.b).Get();
        // A listener called for an earlier pair may have ended this contact or destroyed a
        // collider.
        if (!pair || !a || !b || pair->enteredA) {
            return;
        }
        // Marked before the call: if a listener ends the contact, Remove runs inside it and must
        // find this side marked to send its exit.
        pair->enteredA = true;
        NotifyObject(a->sceneObject(), *b, true, live);
        // The pointers from before the call may be stale, because listeners can change pairs and
        // destroy colliders.
        pair = FindPair(key);
        a = Ref<Collider>::FromId(key.a).Get();
        b = Ref<Collider>::FromId(key.b).Get();
        if (!pair || !a || !b) {
            return;
        }
        pair->enteredB = true;
        NotifyObject(b->sceneObject(), *a, true, live);
    }

    void DetectTriggers() {
        CollectTouchingPairs(next);
        Compare(next);
        // Swapped in before any listener runs, so that a Remove from within a listener ends pairs
        // of the new state. Ended pairs are already absent from it and get no second exit.
        pairs.swap(next);
        // Listeners may disable colliders (which ends their pairs at once) or enable others.
        for (const Pair& pair : ended) {
            DeliverExit(pair);
        }
        for (const Pair& pair : begun) {
            DeliverEnter(pair);
        }
    }

    // The declaration order matters: the dispatcher takes the configuration, the broad phase takes
    // the pair cache, and the collision world takes all but the cache directly. Members are built
    // from the top down and destroyed in reverse.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btNullPairCache pairCache;
    btDbvtBroadphase broadphase;
    btCollisionWorld collisionWorld;
    // Shared by the OverlapSphere calls, which resize it each time.
    btSphereShape probeShape{1.0F};

    std::vector<Body> bodies;
    std::vector<int> freeBodies;
    std::vector<Pair> pairs;
    // The pairs a removal ends; removals that an exit hook starts take lists of their own.
    ScratchLists<Pair> endingLists;
    std::vector<Pair> next;
    std::vector<Pair> ended;
    std::vector<Pair> begun;
    std::vector<Pair> kept;
    std::vector<Pair> fresh;
    std::vector<int> changedBodies;
    std::vector<int> candidates;
    std::vector<ScannedBox> scannedBoxes;
};

PhysicsWorld::PhysicsWorld(World&) : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // The bodies are destroyed before collisionWorld, being declared after it, so the objects must
    // leave it here first. Resetting body_ keeps a collider that outlives this system from using
    // its old index.
    for (Impl::Body& body : impl_->bodies) {
        if (body.inWorld) {
            impl_->collisionWorld.removeCollisionObject(body.object.get());
        }
        if (body.collider) {
            body.collider->body_ = -1;
        }
    }
}

PhysicsWorld* PhysicsWorld::TryCurrent() {
    World* world = World::TryCurrent();
    return world ? world->GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.body_ >= 0) {
        return;
    }
    int index = 0;
    if (impl_->freeBodies.empty()) {
        index = static_cast<int>(impl_->bodies.size());
        impl_->bodies.emplace_back();
        impl_->bodies.back().object = std::make_unique<btCollisionObject>();
    } else {
        index = impl_->freeBodies.back();
        impl_->freeBodies.pop_back();
    }
    collider.body_ = index;
    Impl::Body& body = impl_->BodyOf(collider);
    body.collider = &collider;
    body.trigger = collider.isTrigger;
    body.layerMet = LayerMask::Everything().Contains(collider.layer());
    body.placed = false;
    body.centre = glm::vec3(0.0F);
    body.rotation = glm::quat(1.0F, 0.0F, 0.0F, 0.0F);
    body.object->setWorldTransform(btTransform::getIdentity());
    body.object->setUserPointer(&collider);
    body.object->setUserIndex(index);
    body.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // An object whose transform is not finite joins once it is.
    if (impl_->Sync(body)) {
        impl_->Place(body);
    }
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.body_ < 0) {
        return;
    }
    Impl::Body& body = impl_->BodyOf(collider);
    if (body.inWorld) {
        impl_->collisionWorld.removeCollisionObject(body.object.get());
        body.inWorld = false;
    }
    body.object->setUserPointer(nullptr);
    body.collider = nullptr;
    impl_->freeBodies.push_back(collider.body_);
    collider.body_ = -1;

    auto endingLease = impl_->endingLists.Borrow();
    std::vector<Impl::Pair>& ending = *endingLease;
    const ObjectId id = collider.Id();
    std::erase_if(impl_->pairs, [&](const Impl::Pair& pair) {
        if (pair.a != id && pair.b != id) {
            return false;
        }
        ending.push_back(pair);
        return true;
    });
    for (const Impl::Pair& pair : ending) {
        Impl::DeliverExit(pair);
    }
}

void PhysicsWorld::FixedStep(World&) {
    // Contacts are worked out from the synced bodies, so this has to come first.
    impl_->SyncAll();
    impl_->DetectTriggers();
}

void PhysicsWorld::Animate(World&) {
    impl_->SyncAll();
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncAll();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                                TriggerQuery triggers) {
    const float directionLength = glm::length(ray.direction);
    // The negated comparisons also refuse NaN. An infinite maxDistance gets through and is cut to
    // a finite length below.
    if (!(maxDistance > 0.0F) || !(directionLength >= 1e-5F) || !IsFinite(ray.origin) ||
        impl_->collisionWorld.getNumCollisionObjects() == 0) {
        return std::nullopt;
    }
    // A unit direction makes the distances come out in world units, however long the caller's
    // direction is.
    const glm::vec3 direction = ray.direction / directionLength;
    btVector3 worldMin;
    btVector3 worldMax;
    impl_->broadphase.getBroadphaseAabb(worldMin, worldMax);
    const glm::vec3 middle = FromBullet((worldMin + worldMax) * 0.5F);
    // Reaches past a sphere around the world's bounds. With the origin 10 from the middle and a
    // diagonal of 4, that is 10 + 2 + 1 = 13, so an unlimited ray ends at 13.
    const float reach =
        glm::distance(ray.origin, middle) + 0.5F * (worldMax - worldMin).length() + kRayBeyondWorld;
    const float length = std::min(maxDistance, reach);
    const glm::vec3 end = ray.origin + direction * length;

    Impl::RayCollector collector(*impl_, ray.origin, direction, length);
    collector.mask = mask;
    collector.ignoreTriggers = triggers == TriggerQuery::Ignore;
    impl_->broadphase.rayTest(ToBullet(ray.origin), ToBullet(end), collector);
    if (!collector.nearest) {
        return std::nullopt;
    }
    RaycastHit hit;
    hit.distance = collector.nearest->distance;
    hit.point = ray.origin + direction * hit.distance;
    hit.normal = collector.nearest->normal;
    hit.collider = collector.nearestCollider;
    hit.object = &collector.nearestCollider->sceneObject();
    return hit;
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                 LayerMask mask, TriggerQuery triggers) {
    // A radius of zero is accepted and widened to the smallest dimension; negative and NaN radii
    // leave out untouched.
    if (!(radius >= 0.0F) || !IsFinite(center)) {
        return;
    }
    impl_->probeShape.setUnscaledRadius(std::max(radius, kSmallestDimension));
    // Results are appended. Only the new tail is sorted and freed of repeats, so entries the
    // caller already had keep their place.
    const std::size_t first = out.size();
    Impl::ContactCollector collector;
    collector.shape = &impl_->probeShape;
    collector.placement = btTransform(btQuaternion::getIdentity(), ToBullet(center));
    collector.mask = mask;
    collector.ignoreTriggers = triggers == TriggerQuery::Ignore;
    collector.found = &out;
    btVector3 boxMin;
    btVector3 boxMax;
    impl_->probeShape.getAabb(collector.placement, boxMin, boxMax);
    impl_->broadphase.aabbTest(boxMin, boxMax, collector);
    const auto begin = out.begin() + static_cast<std::ptrdiff_t>(first);
    // Ordering by serial makes the result independent of the order in which the tree is visited.
    std::sort(begin, out.end(),
              [](const Collider* x, const Collider* y) { return x->Id().serial < y->Id().serial; });
    out.erase(std::unique(begin, out.end()), out.end());
}

// Counts the objects in Bullet's world. A collider still waiting for a finite transform has a slot
// but is not included.
std::size_t PhysicsWorld::ColliderCount() const {
    return static_cast<std::size_t>(impl_->collisionWorld.getNumCollisionObjects());
}

std::size_t PhysicsWorld::TriggerPairCount() const {
    return impl_->pairs.size();
}

// Reads the stored pairs, so the answer dates from the last fixed step, less later removals, and
// is true only where at least one side was a trigger. The order of the arguments doesn't matter.
bool PhysicsWorld::AreTouching(const Collider& a, const Collider& b) const {
    return impl_->FindPair(Impl::MakePair(a, b)) != nullptr;
}

} // namespace engine
