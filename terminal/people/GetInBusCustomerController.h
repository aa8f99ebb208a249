#pragma once

#include "engine/core/Ref.h"
#include "framework/events/SingletonComponent.h"

namespace engine {
class SceneObject;
}

// Brings the people who get off an aircraft at its stand into the terminal.
class GetInBusCustomerController
    : public VelmoraGame::Singleton::SingletonComponent<GetInBusCustomerController> {
public:
    int maxSpawnedCount = 3;

    void BusArrived(engine::Ref<engine::SceneObject> point);
};
