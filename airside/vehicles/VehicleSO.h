#pragma once

#include "engine/assets/Asset.h"

#include <glm/vec2.hpp>
#include <string>

// One collectable vehicle model: how it looks, how many passengers it carries, what unlocking it pays.
// Its collected count and unlocked flag live in the preference store under "Vehicle_" + key.
class VehicleSO : public engine::Asset {
public:
    std::string key;
    std::string vehicleName;
    // Mirror of the stored unlocked flag, refreshed by the spawner.
    bool locked = true;
    glm::vec2 carPassengerCount{0.0F};
    int aircraftPassengerCount = 0;
    std::string icon;
    // Name of the template spawned under the vehicle's gfx.
    std::string templateObject;
    float reward = 0.0F;
};
