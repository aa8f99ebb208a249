#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

class CustomerSpawner;

// The toilet block's station. So far it holds what the arrivals at a stand use: its customer spawner
// and spawning a customer who then heads for the block.
class ToiletController : public engine::Component {
public:
    engine::Ref<CustomerSpawner> customerSpawner;

    // The spawner has room and the block is in use (its object active).
    bool CustomerSpawnable() const;
    void SpawnCustomer(glm::vec3 position);
};
