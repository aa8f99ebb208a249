#pragma once

#include "engine/core/Ref.h"
#include "framework/events/SingletonComponent.h"

namespace engine {
class SceneObject;
}

// Receiver of the triggers authored along the airside paths: each trigger names the operation to run
// on the vehicle whose follower crossed it.
class PlaneManager : public VelmoraGame::Singleton::SingletonComponent<PlaneManager> {
public:
    using SplineUser = engine::Ref<engine::SceneObject>;

    static constexpr float kHalfSpeed = 0.75F;
    static constexpr float kMaxSpeed = 1.25F;
    static constexpr float kAccelerateSeconds = 2.0F;

    void OnLanded(SplineUser splineUser);
    void OnWait(SplineUser splineUser);
    void OnLandingGearClose(SplineUser splineUser);
    void OnLandingGearOpen(SplineUser splineUser);
    void OnOpenCarRaySystem(SplineUser splineUser);
    void OnCloseCarRaySystem(SplineUser splineUser);
    void OnArrivedAtApron(SplineUser splineUser);
    void OnArrivedAtBay(SplineUser splineUser);
    void OnArrivedAtLot(SplineUser splineUser);
    void OnApproachFinalDestinationAircraft(SplineUser splineUser);
    void OnApproachFinalDestinationCar(SplineUser splineUser);
    void OnAccelerateHalf(SplineUser splineUser);
    void OnAccelerateMax(SplineUser splineUser);
};
