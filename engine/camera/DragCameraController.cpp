/*
 * Turns finger movement into a pan over a horizontal ground plane. Each update casts rays through
 * the fingers' previous and current centres, moves the target by the gap between the two ground
 * points, and confines the result to the area. Without input, a main camera or a ground hit the
 * delta is zero, yet the confining still runs.
 */
#include "engine/camera/DragCameraController.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Gestures.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <glm/common.hpp>
#include <optional>

namespace engine {
namespace {

// Rays flatter than this never reach the ground within a useful distance.
constexpr float kMinimumDescent = 1e-4F;

std::optional<glm::vec3> GroundPoint(const Camera& camera, const glm::vec2& screenPoint, float height) {
    const Ray ray = camera.ScreenPointToRay(screenPoint);
    if (std::abs(ray.direction.y) < kMinimumDescent) {
        return std::nullopt;
    }
    // Solves the ray for the plane's height: from y 10 with direction y -0.5 to height 0, the
    // distance is 20. A result of 0 or less means the plane is not ahead of the ray.
    const float distance = (height - ray.origin.y) / ray.direction.y;
    if (distance <= 0.0F) {
        return std::nullopt;
    }
    return ray.GetPoint(distance);
}

} // namespace

void DragCameraController::Update() {
    // A target that was set and has gone leaves nothing to pan.
    SceneObject* moved = target.Id().IsNull() ? &sceneObject() : target.Get();
    if (moved) {
        Transform& pose = moved->transform();
        pose.SetPosition(Confine(pose.position() + DragDelta()));
    }
}

glm::vec3 DragCameraController::DragDelta() const {
    const InputSystem* input = InputSystem::TryCurrent();
    const Camera* camera = Camera::main(world());
    if (!input || !camera) {
        return glm::vec3(0.0F);
    }
    const FingerFilter filter{ignoreStartedOverUi, requiredFingerCount};
    const std::vector<Finger>& fingers = input->fingers();
    if (Gestures::Count(fingers, filter) == 0 || Gestures::ScreenDelta(fingers, filter) == glm::vec2(0.0F)) {
        return glm::vec3(0.0F);
    }
    // Both rays use the camera's present pose, so the delta holds only the fingers' movement and
    // none of the camera's own.
    const auto before = GroundPoint(*camera, Gestures::LastScreenCenter(fingers, filter), groundHeight);
    const auto now = GroundPoint(*camera, Gestures::ScreenCenter(fingers, filter), groundHeight);
    if (!before || !now) {
        return glm::vec3(0.0F);
    }
    // Before minus now, because the view must move against the drag: if the ground point goes from
    // x 3 to x 5, the target moves by -2.
    glm::vec3 delta = (*before - *now) * sensitivity;
    delta.y = 0.0F;
    return delta;
}

glm::vec3 DragCameraController::Confine(const glm::vec3& position) const {
    const BoxCollider* box = area.Get();
    if (!box) {
        return position;
    }
    const glm::vec3 centre = box->WorldCenter();
    const glm::quat rotation = box->WorldRotation();
    const glm::vec3 half = box->WorldShape().halfExtents;
    // Clamping happens in the box's own axes, so a turned box works too: a local x of 6 with a
    // half extent of 4 becomes 4.
    glm::vec3 local = glm::inverse(rotation) * (position - centre);
    local.x = glm::clamp(local.x, -half.x, half.x);
    local.z = glm::clamp(local.z, -half.z, half.z);
    glm::vec3 confined = centre + rotation * local;
    // Rotating back from a tilted box can change the height, so the original y is restored.
    confined.y = position.y;
    return confined;
}

} // namespace engine
