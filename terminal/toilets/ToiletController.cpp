#include "terminal/toilets/ToiletController.h"

#include "airside/spots/ReservationSpotHandler.h"
#include "engine/core/SceneObject.h"
#include "framework/util/ExtensionMethods.h"
#include "terminal/people/Customer.h"
#include "terminal/people/CustomerSpawner.h"
#include "terminal/toilets/Toilet.h"

void ToiletController::Start() {
    Workstation::Start();
    InvokeRepeating("SpawnCustomer", kFirstSpawnSeconds, kSpawnIntervalSeconds);
}

void ToiletController::SpawnCustomer() {
    if (const engine::SceneObject* point = spawnPos.Get()) {
        SpawnCustomer(point->transform().position());
    }
}

void ToiletController::SpawnCustomer(glm::vec3 position) {
    CustomerSpawner* spawner = customerSpawner.Get();
    if (Customer* customer = spawner ? spawner->SpawnCustomer(position, 1) : nullptr) {
        customer->SetController(engine::Ref<ToiletController>(this));
    }
}

bool ToiletController::CustomerSpawnable() const {
    const CustomerSpawner* spawner = customerSpawner.Get();
    return spawner && spawner->CustomerSpawnable() && sceneObject().activeInHierarchy();
}

Toilet* ToiletController::GetToilet() const {
    ReservationSpotHandler* spots = reservationSpotHandler.Get();
    return spots ? dynamic_cast<Toilet*>(spots->GetAvailableSpotRandom()) : nullptr;
}

Toilet* ToiletController::GetNeedToCleanToilet() {
    std::vector<Toilet*> ordered;
    for (const engine::Ref<Toilet>& cabin : toilets) {
        if (Toilet* toilet = cabin.Get(); toilet && toilet->isNeedToClean && !toilet->HasCleaner()) {
            ordered.push_back(toilet);
        }
    }
    Toilet* job = ExtensionMethods::Random(ordered);
    if (job) {
        job->AssignCleaner();
    }
    return job;
}

void ToiletController::RemoveCustomer(engine::Ref<Customer> customer) {
    if (CustomerSpawner* spawner = customerSpawner.Get()) {
        spawner->RemovePassenger(customer);
    }
}
