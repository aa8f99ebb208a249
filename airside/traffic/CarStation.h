#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Customer;

// The taxi rank at the curb. So far it holds what the arrivals at a stand use: whether a car waits
// for a traveller, and taking one on.
class CarStation : public engine::Component {
public:
    // A car stands at the curb and nobody has been assigned to it.
    bool readyForGettingPassenger = false;
    engine::Ref<Customer> getInPassenger;

    // The traveller heads for the waiting car ("Taxi" to its graph).
    void AssignGetInPassenger(Customer& customer);
};
