/*
 * Describes the camera rig's records and components to the type registry, pairing a text name with
 * a member pointer for each field. RegisterCameraRigTypes is the way in: it registers the easing
 * names, the records, the components built from them and then the two controllers. The compiler
 * checks the member pointers but not the strings, so a renamed member does not change its
 * registered name.
 */
#include "engine/camera/CameraRigTypes.h"

#include "engine/camera/AnimationCurve.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/DragCameraController.h"
#include "engine/camera/PinchZoomController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/Registration.h"

#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Easing curves by name ("InOutSine") for blends; the tween module may register the same table.
void RegisterEaseNames(TypeRegistry& registry) {
    // An enum that is already registered is left as it stands, so whichever caller comes first
    // supplies the table.
    if (registry.FindEnum(std::type_index(typeid(Ease)))) {
        return;
    }
    std::vector<std::pair<std::string, Ease>> names;
    // Relies on the Ease values running from 0 to kEaseCount - 1 without gaps, since each index is
    // cast straight to an Ease.
    for (int index = 0; index < kEaseCount; ++index) {
        const auto ease = static_cast<Ease>(index);
        names.emplace_back(std::string(EaseName(ease)), ease);
    }
    registry.Enum<Ease>("Ease", std::move(names));
}

void RegisterCameraRig(TypeRegistry& registry) {
    RegisterEaseNames(registry);
    registry.Struct<Keyframe>("Keyframe")
        .Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
    // Keyframe, the element type of keys, is registered just above.
    registry.Struct<AnimationCurve>("AnimationCurve").Field("keys", &AnimationCurve::keys);
    registry.Struct<CameraNoise>("CameraNoise")
        .Field("amplitudeGain", &CameraNoise::amplitudeGain)
        .Field("frequencyGain", &CameraNoise::frequencyGain)
        .Field("positionAmplitude", &CameraNoise::positionAmplitude)
        .Field("rotationAmplitude", &CameraNoise::rotationAmplitude)
        .Field("frequency", &CameraNoise::frequency);
    // The ease field is of the enum registered at the top of this function, and CameraBrain's
    // defaultBlend below is of this record type.
    registry.Struct<CameraBlend>("CameraBlend")
        .Field("ease", &CameraBlend::ease)
        .Field("duration", &CameraBlend::duration);
    registry.Component<VirtualCamera>("VirtualCamera")
        .Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("followDamping", &VirtualCamera::followDamping)
        .Field("lookAtDamping", &VirtualCamera::lookAtDamping)
        .Field("fieldOfView", &VirtualCamera::fieldOfView)
        .Field("noise", &VirtualCamera::noise);
    // Only the authored blend is listed. The tracked cameras and the progress of a blend are
    // run-time state, which the brain builds up from Awake onwards.
    registry.Component<CameraBrain>("CameraBrain").Field("defaultBlend", &CameraBrain::defaultBlend);
}

void RegisterCameraControllers(TypeRegistry& registry) {
    // The target and area references may both stay unset: the controller then moves its own object
    // and does not confine it.
    registry.Component<DragCameraController>("DragCameraController")
        .Field("target", &DragCameraController::target)
        .Field("sensitivity", &DragCameraController::sensitivity)
        .Field("groundHeight", &DragCameraController::groundHeight)
        .Field("area", &DragCameraController::area)
        .Field("ignoreStartedOverUi", &DragCameraController::ignoreStartedOverUi)
        .Field("requiredFingerCount", &DragCameraController::requiredFingerCount);
    // The two limits are independent fields and nothing here orders them;
    // PinchZoomController::ClampZoom copes with crossed values.
    registry.Component<PinchZoomController>("PinchZoomController")
        .Field("virtualCamera", &PinchZoomController::virtualCamera)
        .Field("zoom", &PinchZoomController::zoom)
        .Field("zoomMin", &PinchZoomController::zoomMin)
        .Field("zoomMax", &PinchZoomController::zoomMax)
        .Field("sensitivity", &PinchZoomController::sensitivity)
        .Field("wheelSensitivity", &PinchZoomController::wheelSensitivity)
        .Field("ignoreStartedOverUi", &PinchZoomController::ignoreStartedOverUi);
}

} // namespace

void RegisterCameraRigTypes(TypeRegistry& registry) {
    RegisterCameraRig(registry);
    RegisterCameraControllers(registry);
}

} // namespace engine
