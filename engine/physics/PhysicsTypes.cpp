/*
 * Registers the collider types and their authored fields under the names that scene data uses.
 * CapsuleDirection is registered ahead of the capsule field that has this type. Collider is
 * registered ahead of the three shapes that name it as their base.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Registration.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Enum<CapsuleDirection>(
        "CapsuleDirection",
        {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}});
    // The shared fields are listed once here, and the shapes add only their own. A new authored
    // field needs an entry in this function.
    registry.Component<Collider>("Collider")
        .Field("center", &Collider::center)
        .Field("isTrigger", &Collider::isTrigger);
    registry.Component<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
    registry.Component<SphereCollider>("SphereCollider")
        .Base<Collider>()
        .Field("radius", &SphereCollider::radius);
    registry.Component<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

} // namespace engine
