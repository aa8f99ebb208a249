/*
 * Moves a camera target and changes the lens from input axes, once per update. Pan and Zoom are
 * independent: each does nothing when its own object is missing, and both limit their result with
 * Clamp.
 */
#include "framework/camera/CameraControl.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace VelmoraGame::CameraSystem {
namespace {

// Below the minimum reads the minimum, else above the maximum reads the maximum: never undefined, even
// for crossed limits.
float Clamp(float value, float minimum, float maximum) {
    if (value < minimum) {
        return minimum;
    }
    return value > maximum ? maximum : value;
}

} // namespace

void CameraControl::Update() {
    Pan(world().time().deltaTime());
    Zoom();
}

void CameraControl::Pan(float deltaTime) {
    engine::SceneObject* target = targetObject.Get();
    if (!target) {
        return;
    }
    // Scaling by frame time keeps the speed the same at any frame rate: 20 units per second over
    // 0.02 s is a step of 0.4. Height is left unchanged.
    const float step = panSpeed * deltaTime;
    glm::vec3 position = target->transform().position();
    position.x =
        Clamp(position.x + engine::Input::GetAxis("Horizontal") * step, boundaryMin.x, boundaryMax.x);
    position.z = Clamp(position.z + engine::Input::GetAxis("Vertical") * step, boundaryMin.y, boundaryMax.y);
    target->transform().SetPosition(position);
}

void CameraControl::Zoom() {
    const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
    engine::VirtualCamera* camera = virtualCamera.Get();
    if (wheel == 0.0F || !camera) {
        return;
    }
    // Positive wheel movement narrows the view: 0.1 at speed 10 takes 60 degrees to 59.
    camera->fieldOfView = Clamp(camera->fieldOfView - wheel * zoomSpeed, minFOV, maxFOV);
}

} // namespace VelmoraGame::CameraSystem
