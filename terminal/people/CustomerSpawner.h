#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>
#include <vector>

class Customer;

// Creates a station's customers, up to maxCustomers alive at once, and removes them when served.
class CustomerSpawner : public engine::Component {
public:
    static constexpr float kRemoveSeconds = 0.1F;

    engine::Ref<Customer> customerTemplate;
    int maxCustomers = 10;
    std::vector<engine::Ref<Customer>> customers;

    bool CustomerSpawnable() const;
    // At most one customer per call, and none for a count below 1 or when the spawner is full.
    Customer* SpawnCustomer(glm::vec3 position, int count);
    // Leaves the list at once, shrinks away and is destroyed.
    void RemovePassenger(engine::Ref<Customer> customer);
    void IncreaseMaxPassengers(int value) { maxCustomers += value; }

    // A live copy of the template at the position, entered in no list; none without a template.
    Customer* Instantiate(const glm::vec3& position);
};
