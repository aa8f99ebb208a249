/*
 * Registers the Camera component with its five lens fields, then passes the same registry on to
 * the rig's registration, so one call covers all the camera types here.
 */
#include "engine/camera/CameraTypes.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraRigTypes.h"
#include "engine/reflect/Registration.h"

namespace engine {

void RegisterCameraTypes(TypeRegistry& registry) {
    registry.Component<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize);
    RegisterCameraRigTypes(registry);
}

} // namespace engine
