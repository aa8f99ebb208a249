/*
 * Reshapes the camera's roaming box every frame to suit the pinch zoom. Start copies the zoom
 * bounds once, so later changes to the controller's bounds are not followed; Update turns the
 * current zoom into a blend factor and applies it.
 */
#include "terminal/agents/DynamicAreaBorder.h"

#include "engine/camera/PinchZoomController.h"
#include "engine/physics/BoxCollider.h"

#include <algorithm>

void DynamicAreaBorder::Start() {
    if (const engine::PinchZoomController* pinch = pinchCamera.Get()) {
        zoomFOVMin = pinch->zoomMin;
        zoomFovMax = pinch->zoomMax;
    }
}

void DynamicAreaBorder::Update() {
    if (const engine::PinchZoomController* pinch = pinchCamera.Get()) {
        ApplyBorder(pinch->zoom);
    }
}

float DynamicAreaBorder::ZoomInAmount(float zoom) const {
    const float span = zoomFovMax - zoomFOVMin;
    // With no zoom range the zoom can only sit at its narrowest.
    if (span <= 0.0F) {
        return 1.0F;
    }
    // With bounds 20 and 60, a zoom of 30 gives 1 - 10 / 40 = 0.75.
    return std::clamp(1.0F - (zoom - zoomFOVMin) / span, 0.0F, 1.0F);
}

void DynamicAreaBorder::ApplyBorder(float zoom) {
    engine::BoxCollider* box = areaCollider.Get();
    if (!box) {
        return;
    }
    const float t = ZoomInAmount(zoom);
    // The height and the other centre coordinates keep the collider's own values.
    box->size.x = zoomOutBorderSize.x + t * (zoomInBorderSize.x - zoomOutBorderSize.x);
    box->size.z = zoomOutBorderSize.z + t * (zoomInBorderSize.z - zoomOutBorderSize.z);
    box->center.z = zoomOutBorderPosition.z + t * (zoomInBorderPosition.z - zoomOutBorderPosition.z);
}
