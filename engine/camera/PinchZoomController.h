#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class VirtualCamera;

// Pinch-to-zoom for a virtual camera: spreading two fingers (or turning the wheel away from the user)
// narrows its field of view, pinching them together widens it, always within [zoomMin, zoomMax].
// Fingers that began on the UI do not zoom unless told otherwise.
class PinchZoomController : public Component {
public:
    // Not set: the virtual camera on this object.
    Ref<VirtualCamera> virtualCamera;
    // The field of view it holds the camera at, in degrees.
    float zoom = 50.0F;
    // The zoom clamp: the narrowest and the widest field of view.
    float zoomMin = 20.0F;
    float zoomMax = 60.0F;
    // The pinch's spread is raised to this power: 2 zooms twice as fast.
    float sensitivity = 1.0F;
    // Spread per wheel notch; 0 leaves the wheel alone.
    float wheelSensitivity = 0.1F;
    bool ignoreStartedOverUi = true;

    // The zoom held within the clamp (should the limits cross, within the span between them).
    float ClampZoom(float value) const;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace engine
