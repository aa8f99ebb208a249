/*
 * Listens for world taps while enabled and raises clickEvent when the first collider under the
 * finger belongs to this object. Subscribing and unsubscribing mirror each other, and both do
 * nothing when there is no current input system.
 */
#include "terminal/agents/ClickableObject.h"

#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

void ClickableObject::OnEnable() {
    if (engine::InputSystem* input = engine::InputSystem::TryCurrent()) {
        input->onWorldTap.Add<&ClickableObject::OnWorldTap>(*this);
    }
}

void ClickableObject::OnDisable() {
    if (engine::InputSystem* input = engine::InputSystem::TryCurrent()) {
        input->onWorldTap.Remove<&ClickableObject::OnWorldTap>(*this);
    }
}

void ClickableObject::OnWorldTap(const engine::Finger& finger) {
    const engine::Camera* camera = engine::Camera::main(world());
    if (!camera) {
        return;
    }
    const auto hit =
        engine::Physics::Raycast(camera->ScreenPointToRay(finger.screenPosition),
                                 engine::PhysicsWorld::kUnlimited, clickMask, engine::TriggerQuery::Ignore);
    const engine::Collider* collider = hit ? hit->collider.Get() : nullptr;
    // The match is on the owning object itself, so a hit on a child object's collider does not
    // count.
    if (collider && &collider->sceneObject() == &sceneObject()) {
        clickEvent.Invoke();
    }
}
