#pragma once

#include "engine/core/Ref.h"
#include "framework/events/SingletonComponent.h"

#include <glm/vec3.hpp>
#include <vector>

class Passenger;

// Creates the departing passengers, up to maxPassengers alive at once.
class PassengerSpawner : public VelmoraGame::Singleton::SingletonComponent<PassengerSpawner> {
public:
    engine::Ref<Passenger> passengerTemplate;
    int maxPassengers = 10;
    std::vector<engine::Ref<Passenger>> passengers;

    bool CustomerSpawnable() const;
    // One passenger per count while there is room; the rest are refused silently.
    void SpawnPassenger(glm::vec3 position, int count);
    void RemovePassenger(engine::Ref<Passenger> passenger);
    void IncreaseMaxPassengers(int value) { maxPassengers += value; }

private:
    bool SpawnOne(const glm::vec3& position);
};
