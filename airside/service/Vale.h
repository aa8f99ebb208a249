#pragma once

#include "airside/service/GroundCrew.h"
#include "engine/core/Ref.h"

namespace engine {
class NavMeshAgent;
class SceneObject;
} // namespace engine

class Car;
class RentCarController;

// The valet of the car-rental station. Its graph asks for a rental car, walks to it, sends it off
// through the barrier and rides along to its lot, where a rental customer is spawned for it; the code
// here offers the operations the graph calls and tells the graph when the car has started and arrived.
class Vale : public GroundCrew {
public:
    static constexpr float kAgentDelaySeconds = 0.1F;
    static constexpr float kCompletedDelaySeconds = 0.1F;

    engine::Ref<engine::SceneObject> waitingPoint;
    engine::Ref<engine::SceneObject> workPoint;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    // The first among its ancestors.
    engine::Ref<RentCarController> rentCarController;
    // The car it is handling.
    engine::Ref<Car> car;

    // Asks the station for a car; with one, tells the graph "OnProcessStarted" and gives it "car".
    void SpawnCar();
    // The car drives off through the opened barrier; the valet leaves the walking mesh to ride along.
    void SendCar();
    void SetParent(engine::Ref<engine::SceneObject> parent);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnArrivedAtSpot();
    void StopListening();
    void SetAgentEnabled(bool enb);
};
