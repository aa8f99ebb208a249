#pragma once

#include "engine/physics/Collider.h"

// The colliders the traffic volumes react to: cars driving the roads and the airport's service cars.
inline bool IsTrafficCar(const engine::Collider& collider) {
    return collider.CompareTag("Car") || collider.CompareTag("AirportCar");
}
