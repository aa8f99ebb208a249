/*
 * While enabled it listens to the spawner's rental requests and passes each on as an event to the
 * valets below it. The rest are separate operations for callers: SpawnCar forwards to the spawner,
 * SpawnCustomer creates a customer tied to a car, and OpenBarrier starts a full swing up and down
 * that needs no closing call.
 */
#include "airside/service/RentCarController.h"

#include "airside/service/RentCarCustomer.h"
#include "airside/service/Vale.h"
#include "airside/spawn/Spawner.h"
#include "airside/traffic/Car.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

#include <vector>

void RentCarController::OnEnable() {
    if (Spawner* source = spawner.Get()) {
        source->OnRentCarRequested.Add<&RentCarController::OnCarRequested>(*this);
    }
}

void RentCarController::OnDisable() {
    if (Spawner* source = spawner.Get()) {
        source->OnRentCarRequested.Remove<&RentCarController::OnCarRequested>(*this);
    }
}

void RentCarController::OnCarRequested() {
    std::vector<Vale*> valets;
    // Looked up on each request, so valets added or removed since the last one are taken into
    // account.
    sceneObject().GetComponentsInChildren(valets);
    for (Vale* valet : valets) {
        valet->SendEvent("OnCarRequested");
    }
}

Car* RentCarController::SpawnCar() {
    Spawner* source = spawner.Get();
    return source ? source->SpawnRentCar() : nullptr;
}

void RentCarController::SpawnCustomer(Car& car) {
    engine::SceneObject* spawned = world().InstantiateTemplate(customerTemplate, &transform());
    if (!spawned) {
        engine::Log::Error("RentCarController '" + sceneObject().Path() + "' names no customer template '" +
                           customerTemplate + "'.");
        return;
    }
    if (const engine::SceneObject* point = customerSpawnPoint.Get()) {
        spawned->transform().SetPosition(point->transform().position());
    }
    spawned->transform().SetRotation(glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    if (auto* customer = spawned->GetComponent<RentCarCustomer>()) {
        // The customer's ArrivedCar does nothing without a car, so the link is made at spawn.
        customer->car = car;
    } else {
        engine::Log::Error("Customer template '" + customerTemplate + "' carries no RentCarCustomer.");
    }
}

void RentCarController::OpenBarrier() {
    engine::SceneObject* arm = barrier.Get();
    if (!arm) {
        return;
    }
    engine::Tween::LocalRotate(arm->transform(), glm::vec3(0.0F, 0.0F, kBarrierUpDegrees),
                               kBarrierSwingSeconds)
        .SetLink(*arm);
    // Both swings are created now and the delay counts from here: the arm is up at 0.5 s, starts
    // down at 3 s and is closed at 3.5 s.
    engine::Tween::LocalRotate(arm->transform(), glm::vec3(0.0F), kBarrierSwingSeconds)
        .SetDelay(kBarrierOpenSeconds)
        .SetLink(*arm);
}
