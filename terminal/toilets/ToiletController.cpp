#include "terminal/toilets/ToiletController.h"

#include "engine/core/SceneObject.h"
#include "terminal/people/Customer.h"
#include "terminal/people/CustomerSpawner.h"

bool ToiletController::CustomerSpawnable() const {
    const CustomerSpawner* spawner = customerSpawner.Get();
    return spawner && spawner->CustomerSpawnable() && sceneObject().activeInHierarchy();
}

void ToiletController::SpawnCustomer(glm::vec3 position) {
    CustomerSpawner* spawner = customerSpawner.Get();
    if (Customer* customer = spawner ? spawner->SpawnCustomer(position, 1) : nullptr) {
        customer->SetController(engine::Ref<ToiletController>(this));
    }
}
