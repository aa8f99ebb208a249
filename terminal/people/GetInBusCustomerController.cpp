/*
 * Turns one arrival into a few people at a point: BusArrived decides how many draws to make,
 * SpawnRandom draws a kind for each, and Spawn hands it to the station in charge. Each station is
 * asked for room just before its spawn, so earlier draws of the same arrival already count against
 * its limit.
 */
#include "terminal/people/GetInBusCustomerController.h"

#include "airside/traffic/CarStation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "terminal/agents/NPCController.h"
#include "terminal/people/Customer.h"
#include "terminal/people/CustomerSpawner.h"
#include "terminal/people/PassengerSpawner.h"
#include "terminal/toilets/ToiletController.h"

void GetInBusCustomerController::Start() {
    passengerSpawner = PassengerSpawner::Instance();
}

void GetInBusCustomerController::BusArrived(engine::Ref<engine::SceneObject> point) {
    // The upper bound is exclusive, hence the + 1: with maxSpawnedCount at 3, Range(1, 4) gives 1,
    // 2 or 3 draws. Fewer people may appear, since a draw can come to nothing.
    const int arrivals = world().random().Range(1, maxSpawnedCount + 1);
    for (int i = 0; i < arrivals; ++i) {
        SpawnRandom(point);
    }
}

void GetInBusCustomerController::SpawnRandom(engine::Ref<engine::SceneObject> point) {
    const engine::SceneObject* place = point.Get();
    if (!place) {
        return;
    }
    // Count stands last in the enum and so equals the number of kinds: Range(0, 5) gives 0 to 4. A
    // new kind must go before Count to be drawn, and needs its own case in Spawn.
    const int kind = world().random().Range(0, static_cast<int>(ArrivalKind::Count));
    Spawn(static_cast<ArrivalKind>(kind), place->transform().position());
}

void GetInBusCustomerController::Spawn(ArrivalKind kind, const glm::vec3& position) {
    switch (kind) {
    case ArrivalKind::ToiletUser:
        if (ToiletController* toilets = toiletController.Get(); toilets && toilets->CustomerSpawnable()) {
            toilets->SpawnCustomer(position);
        }
        return;
    case ArrivalKind::Passenger:
        if (PassengerSpawner* spawner = passengerSpawner.Get(); spawner && spawner->CustomerSpawnable()) {
            spawner->SpawnPassenger(position, 1);
        }
        return;
    case ArrivalKind::TaxiTraveller:
        SpawnTaxiTraveller(position);
        return;
    case ArrivalKind::Pedestrian:
        if (NPCController* visitors = nPCController_Pedestrian.Get();
            visitors && visitors->IsNpcSpawnable()) {
            visitors->SpawnExternalNpc(position);
        }
        return;
    case ArrivalKind::SnowWalker:
        if (NPCController* visitors = nPCController_Snow.Get(); visitors && visitors->IsNpcSpawnable()) {
            visitors->SpawnExternalNpc(position);
        }
        return;
    case ArrivalKind::Count:
        return;
    }
}

// The traveller is the toilet block's kind of customer, but no spawner keeps it: the taxi takes it away.
void GetInBusCustomerController::SpawnTaxiTraveller(const glm::vec3& position) {
    CarStation* taxi = taxiStation.Get();
    const ToiletController* toilets = toiletController.Get();
    CustomerSpawner* spawner = toilets ? toilets->customerSpawner.Get() : nullptr;
    // Everything is checked before the copy is made, because a traveller created without a ready
    // taxi would have nobody to take it on. The spawner only lends its template here, so its
    // customer limit does not apply.
    if (!taxi || !taxi->readyForGettingPassenger || !spawner) {
        return;
    }
    if (Customer* customer = spawner->Instantiate(position)) {
        taxi->AssignGetInPassenger(*customer);
    }
}
