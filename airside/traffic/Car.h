#pragma once

#include "airside/traffic/CarState.h"
#include "airside/vehicles/Vehicle.h"

// The vehicle of the car-rental station: it drives to its lot, where a rental customer gets in.
class Car : public Vehicle {
public:
    CarState currentCarState = CarState::Incoming;

    // Parked at once, with no ramp; the customer starts the service steps.
    void TriggerArrivedAtLot();
};
