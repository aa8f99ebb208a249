#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class SplinePath;
} // namespace engine

class PassengerSpawner;

// A curbside stop of the terminal: on a random timer it sends a bus along its path; the bus stops at the
// curb for a few seconds, drops off passengers for the terminal and drives on until it is removed at
// the end of the path. These buses earn nothing.
class BusStation : public engine::Component {
public:
    using SplineUser = engine::Ref<engine::SceneObject>;

    static constexpr float kCurbStopSeconds = 3.0F;
    static constexpr float kPassengerGapSeconds = 0.2F;
    static constexpr float kLastWaitSeconds = 0.1F;
    static constexpr float kShrinkSeconds = 0.2F;

    // (min, max) of the passengers each bus drops off.
    glm::vec2 busPassengerCount{0.0F};
    // (min, max) seconds between buses.
    glm::vec2 busSpawnInterval{0.0F};
    std::vector<engine::Ref<engine::SceneObject>> passengerSpawnPoints;
    engine::Ref<engine::SceneObject> busSpawnPoint;
    // The template of the bus; its root carries the spline follower.
    std::string busTemplate;
    engine::Ref<engine::SplinePath> spline;
    float spawnTimer = 0.0F;
    engine::Ref<PassengerSpawner> passengerSpawner;

    // Receivers of the path's triggers at the curb and at its end.
    void OnBusArrived(SplineUser splineUser);
    void OnBusEnded(SplineUser splineUser);
    engine::Routine SpawnPassengers();

protected:
    void Start() override;
    void Update() override;

private:
    float DrawInterval();
    void SpawnBus();
    void SpawnOnePassenger();
};
