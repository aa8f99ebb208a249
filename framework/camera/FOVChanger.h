#pragma once

#include "engine/camera/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class PinchZoomController;
}

namespace VelmoraGame::CameraSystem {

// Sets the widest zoom of the pinch controller on its object from the screen's shape, so that tall
// phones and tablets see a similar part of the airport.
class FOVChanger : public engine::Component {
public:
    // Screen width over height to the widest field of view, in degrees.
    engine::AnimationCurve fovCurve = DefaultCurve();
    engine::Ref<engine::PinchZoomController> pinch;

    // 50 degrees up to 9 : 18.5 screens, 45 at 9 : 16, 40 at 3 : 4 tablets; flat at every key.
    static engine::AnimationCurve DefaultCurve();

protected:
    void Awake() override;
};

} // namespace VelmoraGame::CameraSystem
