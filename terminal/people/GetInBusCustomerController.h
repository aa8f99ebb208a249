#pragma once

#include "engine/core/Ref.h"
#include "framework/events/SingletonComponent.h"

#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}

class CarStation;
class NPCController;
class PassengerSpawner;
class ToiletController;

// Brings the people who get off an aircraft at its stand into the terminal: a random mix of toilet
// users, passengers, taxi travellers and visitors. A kind whose station is missing or full is skipped.
class GetInBusCustomerController
    : public VelmoraGame::Singleton::SingletonComponent<GetInBusCustomerController> {
public:
    // The kinds SpawnRandom draws from, in draw order.
    enum class ArrivalKind { ToiletUser, Passenger, TaxiTraveller, Pedestrian, SnowWalker, Count };

    engine::Ref<ToiletController> toiletController;
    engine::Ref<CarStation> taxiStation;
    engine::Ref<PassengerSpawner> passengerSpawner;
    engine::Ref<NPCController> nPCController_Pedestrian;
    engine::Ref<NPCController> nPCController_Snow;
    int maxSpawnedCount = 3;

    // Between one and maxSpawnedCount draws at the point.
    void BusArrived(engine::Ref<engine::SceneObject> point);
    // One draw of a kind; nothing when that kind cannot be spawned now, and no second draw.
    void SpawnRandom(engine::Ref<engine::SceneObject> point);

protected:
    void Start() override;

private:
    void Spawn(ArrivalKind kind, const glm::vec3& position);
    void SpawnTaxiTraveller(const glm::vec3& position);
};
