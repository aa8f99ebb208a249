#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/BindableEvent.h"
#include "engine/tween/TweenHandle.h"

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine {
class Random;
class SceneObject;
class SplineFollower;
class SplinePath;
} // namespace engine

class Customer;
class PassengerSpawner;
class VehicleSO;

// The curbside stop before the terminal. Its cars come on a random timer and drive one path; each car
// stops at the curb, drops off passengers, may take one waiting traveller, drives on and is removed at
// the end of the path. The path's triggers call OnCarArrived (at the curb) and OnCarEnded (at the end).
class CarStation : public engine::Component {
public:
    static constexpr float kRampSeconds = 0.5F;
    static constexpr float kCruiseSpeed = 10.0F;
    static constexpr float kTaxiRepeatSeconds = 0.65F;
    static constexpr float kPassengerGapSeconds = 0.2F;
    static constexpr float kDropOffEndSeconds = 0.1F;
    static constexpr float kGetInSeconds = 0.1F;
    static constexpr float kRemoveSeconds = 0.2F;

    int maxSpawnedCarCount = 10;
    glm::vec2 carSpawnInterval{0.0F};
    std::vector<engine::Ref<engine::SceneObject>> passengerSpawnPoints;
    engine::Ref<engine::SceneObject> carSpawnPoint;
    engine::Ref<engine::SplinePath> spline;
    float spawnTimer = 0.0F;
    engine::Ref<PassengerSpawner> passengerSpawner;
    std::vector<VehicleSO*> vehicleSOs;
    std::vector<VehicleSO*> initialVehicleSOs;
    std::vector<engine::Ref<engine::SceneObject>> spawnedCars;
    // A car stands at the curb and no customer has been assigned to it.
    bool readyForGettingPassenger = false;
    engine::Ref<Customer> getInPassenger;
    engine::Ref<engine::SplineFollower> currentCar;
    float waitingTime = 3.0F;
    bool isLocked = true;
    engine::BindableEvent<> OnUnlocked;
    engine::SequenceHandle sequence;

    void UnlockStation();
    void Spawn();
    engine::SceneObject* GetRandomSpawnPoint() const;
    // The traveller heads for the waiting car ("Taxi" to its graph, and again a little later).
    void AssignGetInPassenger(Customer& customer);
    // The assigned traveller reached the car: it gets in and the car drives on.
    void GetInPassengerArrived();
    void OnCarArrived(engine::Ref<engine::SceneObject> splineUser);
    void OnCarEnded(engine::Ref<engine::SceneObject> splineUser);
    // Ramps the curb car to cruising speed or to a halt; a halted car has its follower switched off.
    void ToggleFollow(bool enb, float duration);
    // Drops off a count drawn from the range, one passenger every 0.2 s.
    engine::Routine SpawnPassengers(glm::vec2 range);
    // Hooks for authored events; the model is named by its asset id.
    void UnlockVehicle(std::string modelId);
    void IncreaseVehicleLevel(std::string modelId);

protected:
    void Start() override;
    void Update() override;

private:
    static constexpr const char* kRandomStream = "CarStation";

    engine::Random& Rng();
    float DrawSpawnInterval();
    void ReleaseReplaced(const engine::Ref<engine::SplineFollower>& arriving);
    void EndWaiting(const engine::Ref<engine::SplineFollower>& car);
    void SendOff();
    // Shrinks the object away and destroys it.
    static void Remove(engine::SceneObject& object, float seconds);
    const VehicleSO* FindModel(const std::string& modelId) const;

    // Set once the curb car's waiting time is over while its traveller is still walking to it: the
    // car then leaves when the traveller gets in, or as soon as the traveller is gone.
    bool waitedOut_ = false;
};
