#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class SplineFollower;
} // namespace engine

class VehicleSO;

// A car of the curbside stop: its model (the stop reads how many passengers it brings) and its horn.
class AirportCar : public engine::Component {
public:
    VehicleSO* vehicleSO = nullptr;
    engine::Ref<engine::SceneObject> rayPoint;
    engine::Ref<engine::SplineFollower> splineFollower;

    // Bound to a tap on the car.
    void Horn();
};
