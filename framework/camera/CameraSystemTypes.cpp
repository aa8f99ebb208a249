/*
 * Describes the camera components to the type registry, in two groups: the entries and the manager
 * that switches them, then the helpers for field of view, listener and desktop control. Each
 * component is given a short name and a second one qualified by its namespace, and then its
 * exposed members. Nothing here creates a component or touches a scene.
 */
#include "framework/camera/CameraSystemTypes.h"

#include "engine/camera/PinchZoomController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registration.h"
#include "framework/camera/CameraControl.h"
#include "framework/camera/CameraController.h"
#include "framework/camera/CameraManager.h"
#include "framework/camera/CameraObject.h"
#include "framework/camera/FOVChanger.h"

namespace {

using VelmoraGame::CameraSystem::CameraControl;
using VelmoraGame::CameraSystem::CameraController;
using VelmoraGame::CameraSystem::CameraManager;
using VelmoraGame::CameraSystem::CameraObject;
using VelmoraGame::CameraSystem::FOVChanger;

void RegisterSwitching(engine::TypeRegistry& registry) {
    // Apart from Awake, the public operations are all listed, so a camera can be initialized,
    // switched and shaken through its registration without the manager. Calls made that way leave
    // the manager's current entry as it was.
    registry.Component<CameraObject>("CameraObject", "VelmoraGame.CameraSystem.CameraObject")
        .Field("name", &CameraObject::name)
        .Field("camera", &CameraObject::camera)
        .Field("shouldStartActive", &CameraObject::shouldStartActive)
        .Field("priority", &CameraObject::priority)
        .Field("eventNamesToActivate", &CameraObject::eventNamesToActivate)
        .Field("eventNamesToDeactivate", &CameraObject::eventNamesToDeactivate)
        .Operation("Init", &CameraObject::Init)
        .Operation("ActivateCamera", &CameraObject::ActivateCamera)
        .Operation("DeactivateCamera", &CameraObject::DeactivateCamera)
        .Operation("ShakeCamera", &CameraObject::ShakeCamera)
        .Operation("ClearCameraShake", &CameraObject::ClearCameraShake);
    // The entry list and the current entry are public but not registered, as OnEnable rebuilds the
    // one and sets the other from the scene. ChangeTarget and ChangeLookAt, which take a raw
    // transform pointer, are reachable from C++ only.
    registry.Component<CameraManager>("CameraManager", "VelmoraGame.CameraSystem.CameraManager")
        .Field("dontDestroyOnLoad", &CameraManager::dontDestroyOnLoad)
        .Operation("ActivateWithName", &CameraManager::ActivateWithName)
        .Operation("DeactivateWithName", &CameraManager::DeactivateWithName)
        .Operation("ActivateWithVirtualCamera", &CameraManager::ActivateWithVirtualCamera)
        .Operation("DeactivateWithVirtualCamera", &CameraManager::DeactivateWithVirtualCamera)
        .Operation("ShakeCurrentCamera", &CameraManager::ShakeCurrentCamera);
}

void RegisterHelpers(engine::TypeRegistry& registry) {
    registry.Component<FOVChanger>("FOVChanger", "VelmoraGame.CameraSystem.FOVChanger")
        .Field("fovCurve", &FOVChanger::fovCurve)
        .Field("pinch", &FOVChanger::pinch);
    // Only the two references are configurable; the mapping from field of view to ray length is
    // fixed in code.
    registry.Component<CameraController>("CameraController", "VelmoraGame.CameraSystem.CameraController")
        .Field("dontDestroyOnLoad", &CameraController::dontDestroyOnLoad)
        .Field("cam", &CameraController::cam)
        .Field("audioListener", &CameraController::audioListener);
    // The speeds and limits have defaults in the class, so only the two references start out
    // empty. Both bounds are 2D vectors whose y component limits the world's z.
    registry.Component<CameraControl>("CameraControl", "VelmoraGame.CameraSystem.CameraControl")
        .Field("virtualCamera", &CameraControl::virtualCamera)
        .Field("targetObject", &CameraControl::targetObject)
        .Field("panSpeed", &CameraControl::panSpeed)
        .Field("zoomSpeed", &CameraControl::zoomSpeed)
        .Field("minFOV", &CameraControl::minFOV)
        .Field("maxFOV", &CameraControl::maxFOV)
        .Field("boundaryMin", &CameraControl::boundaryMin)
        .Field("boundaryMax", &CameraControl::boundaryMax);
}

} // namespace

void RegisterCameraSystemTypes(engine::TypeRegistry& registry) {
    RegisterSwitching(registry);
    RegisterHelpers(registry);
}
