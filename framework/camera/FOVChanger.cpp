/*
 * Caps the pinch zoom by evaluating a curve at the screen's aspect ratio; for instance, a 9 : 16
 * screen hits the 45-degree key exactly.
 */
#include "framework/camera/FOVChanger.h"

#include "engine/camera/PinchZoomController.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Screen.h"

namespace VelmoraGame::CameraSystem {
namespace {

engine::Keyframe FlatKey(float aspect, float fieldOfView) {
    engine::Keyframe key;
    key.time = aspect;
    key.value = fieldOfView;
    return key;
}

} // namespace

engine::AnimationCurve FOVChanger::DefaultCurve() {
    return engine::AnimationCurve({
        FlatKey(0.0F, 50.0F),
        FlatKey(375.0F / 812.0F, 50.0F),
        FlatKey(9.0F / 18.5F, 50.0F),
        FlatKey(9.0F / 16.0F, 45.0F),
        FlatKey(1024.0F / 1366.0F, 40.0F),
    });
}

void FOVChanger::Awake() {
    pinch = GetComponent<engine::PinchZoomController>();
    // Without a pinch controller on the same object, the curve is not evaluated and nothing
    // changes.
    if (engine::PinchZoomController* control = pinch.Get()) {
        control->zoomMax = fovCurve.Evaluate(engine::Screen::Metrics(world()).aspect());
    }
}

} // namespace VelmoraGame::CameraSystem
