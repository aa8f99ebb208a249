/*
 * Pairs a name with a virtual camera and forwards switching, priority and shaking to it; once the
 * camera is gone those calls do nothing.
 */
#include "framework/camera/CameraObject.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cctype>

namespace VelmoraGame::CameraSystem {
namespace {

// An empty text counts as blank too, since all_of is true for an empty range.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

} // namespace

void CameraObject::Awake() {
    if (!ResolveCamera()) {
        world().Destroy(*this);
    }
}

// Values already set are kept, which lets Awake and the manager call this in either order.
bool CameraObject::ResolveCamera() {
    if (IsBlank(name)) {
        name = sceneObject().name();
    }
    if (!camera) {
        camera = sceneObject().GetComponentInChildren<engine::VirtualCamera>(true);
    }
    return static_cast<bool>(camera);
}

void CameraObject::Init() {
    if (engine::VirtualCamera* target = camera.Get()) {
        target->priority = priority;
    }
}

void CameraObject::ActivateCamera() {
    SetCameraActive(true);
}

void CameraObject::DeactivateCamera() {
    SetCameraActive(false);
}

void CameraObject::SetCameraActive(bool active) {
    if (engine::VirtualCamera* target = camera.Get()) {
        // The camera may sit on this component's own object, in which case that object goes on or
        // off with it.
        target->sceneObject().SetActive(active);
    }
}

void CameraObject::ShakeCamera(float shakingPower) {
    if (engine::VirtualCamera* target = camera.Get()) {
        target->noise.amplitudeGain = shakingPower;
    }
}

void CameraObject::ClearCameraShake() {
    ShakeCamera(0.0F);
}

} // namespace VelmoraGame::CameraSystem
