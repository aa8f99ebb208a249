/*
 * Turns pinch and wheel input into a field of view, clamps it, and writes it to the virtual camera
 * every frame, overriding values set elsewhere.
 */
#include "engine/camera/PinchZoomController.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Gestures.h"
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

void PinchZoomController::Awake() {
    if (!virtualCamera) {
        virtualCamera = GetComponent<VirtualCamera>();
    }
}

float PinchZoomController::ClampZoom(float value) const {
    // std::clamp needs its lower bound first, so the limits are sorted here.
    return std::clamp(value, std::min(zoomMin, zoomMax), std::max(zoomMin, zoomMax));
}

void PinchZoomController::Update() {
    if (const InputSystem* input = InputSystem::TryCurrent()) {
        const FingerFilter filter{ignoreStartedOverUi, 2};
        const float spread =
            Gestures::PinchScale(input->fingers(), input->scrollNotches(), wheelSensitivity, filter);
        if (spread > 0.0F && spread != 1.0F) {
            // Dividing narrows the view on a spread: zoom 50 with spread 1.25 and sensitivity 1
            // gives 40.
            zoom /= std::pow(spread, sensitivity);
        }
    }
    zoom = ClampZoom(zoom);
    if (VirtualCamera* camera = virtualCamera.Get()) {
        camera->fieldOfView = zoom;
    }
}

} // namespace engine
