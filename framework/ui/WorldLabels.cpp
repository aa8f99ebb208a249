/*
 * Adjusts labels in the world to the camera once per frame, in LateUpdate. Both components look up
 * the main camera in Start and skip the frame when their camera reference is empty.
 */
#include "framework/ui/WorldLabels.h"

#include "engine/camera/Camera.h"

void MaintainCanvasScale::Start() {
    // A camera assigned beforehand is kept; the main camera is only the fallback.
    if (!mainCamera) {
        mainCamera = engine::Camera::main(world());
    }
}

void MaintainCanvasScale::LateUpdate() {
    const engine::Camera* camera = mainCamera.Get();
    if (!camera) {
        return;
    }
    // With the default scale of 0.01, a field of view of 45 gives 0.1 and one of 90 gives 0.2.
    const float scale = camera->fieldOfView / 45.0F * defaultScale * 10.0F;
    transform().SetLocalScale(glm::vec3(1.0F) * scale);
}

void LookAtCamera::Start() {
    mainCamera = engine::Camera::main(world());
}

void LookAtCamera::LateUpdate() {
    const engine::Camera* camera = mainCamera.Get();
    if (!camera) {
        return;
    }
    engine::Transform& own = transform();
    // The point looked at lies ahead along the camera's view direction, not at the camera itself,
    // so labels in different places all end up facing the same way.
    own.LookAt(own.position() + camera->transform().forward());
}
