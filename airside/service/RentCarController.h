#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class SceneObject;
}

class Car;
class Spawner;

// The station side of the car rental: it asks the spawner for rental cars, lifts the exit barrier for
// them and spawns the customer who takes each car. The valet and the spawned customers are its children.
class RentCarController : public engine::Component {
public:
    static constexpr float kBarrierSwingSeconds = 0.5F;
    static constexpr float kBarrierOpenSeconds = 3.0F;
    static constexpr float kBarrierUpDegrees = 90.0F;

    engine::Ref<Spawner> spawner;
    // The valets' pause between two cars.
    float waitingTime = 5.0F;
    std::string customerTemplate;
    engine::Ref<engine::SceneObject> customerSpawnPoint;
    engine::Ref<engine::SceneObject> barrier;

    // A car for a free lot, its object still inactive; none without a free lot.
    Car* SpawnCar();
    void SpawnCustomer(Car& car);
    // Up in 0.5 s, and down again from 3 s on.
    void OpenBarrier();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The player asked for a car sooner: the valets waiting for their next car call one now.
    void OnCarRequested();
};
