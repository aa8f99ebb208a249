/*
 * Casts a ray along the camera's view on each update and puts the audio listener where it hits.
 * The narrower the field of view, the longer the ray.
 */
#include "framework/camera/CameraController.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "framework/util/ExtensionMethods.h"

#include <glm/geometric.hpp>

namespace VelmoraGame::CameraSystem {
namespace {

constexpr float kMinimumForwardLength = 1e-5F;

glm::vec3 NormalizedOrZero(const glm::vec3& direction) {
    const float length = glm::length(direction);
    // Dividing by a length near zero would give huge or undefined components, so such a direction
    // becomes zero.
    return length < kMinimumForwardLength ? glm::vec3(0.0F) : direction / length;
}

} // namespace

float CameraController::RayLength(float fieldOfView) {
    // Each degree wider shortens the ray by 6 units, so 60 degrees gives 100 - 15 * 6 = 10.
    return ExtensionMethods::Map(fieldOfView, 45.0F, 20.0F, 100.0F, 250.0F);
}

void CameraController::Update() {
    const engine::VirtualCamera* camera = cam.Get();
    engine::SceneObject* listener = audioListener.Get();
    if (!camera || !listener) {
        return;
    }
    const engine::Transform& view = camera->transform();
    const engine::Ray ray{view.position(), NormalizedOrZero(view.forward())};
    const auto hit = engine::Physics::Raycast(ray, RayLength(camera->fieldOfView),
                                              engine::LayerMask::GetMask({"Default"}));
    // Without a hit the listener sits at the camera itself.
    listener->transform().SetPosition(hit ? hit->point : ray.origin);
}

} // namespace VelmoraGame::CameraSystem
