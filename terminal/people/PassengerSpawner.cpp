/*
 * Copies a hidden template into live passengers and lists them against the limit. RemovePassenger
 * only takes a passenger off the list; destroying the object is left to the caller, as
 * Passenger::InitDestroy does.
 */
#include "terminal/people/PassengerSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "terminal/people/Passenger.h"

#include <algorithm>

bool PassengerSpawner::CustomerSpawnable() const {
    return static_cast<int>(passengers.size()) < maxPassengers;
}

void PassengerSpawner::SpawnPassenger(glm::vec3 position, int count) {
    for (int i = 0; i < count; ++i) {
        // A full spawner skips the pass, while a failed SpawnOne ends the loop, so a missing
        // template is logged once per call and not count times. With room for 2 and a count of 5,
        // two passengers appear and three passes do nothing.
        if (CustomerSpawnable() && !SpawnOne(position)) {
            return;
        }
    }
}

void PassengerSpawner::RemovePassenger(engine::Ref<Passenger> passenger) {
    std::erase(passengers, passenger);
}

bool PassengerSpawner::SpawnOne(const glm::vec3& position) {
    Passenger* original = passengerTemplate.Get();
    if (!original) {
        engine::Log::Error("PassengerSpawner :: '" + sceneObject().Path() + "' has no passenger template.");
        return false;
    }
    engine::SceneObject& copy = world().Instantiate(original->sceneObject());
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    passengers.emplace_back(copy.GetComponent<Passenger>());
    world().counters().Add("passengersSpawned");
    // The template is kept hidden in the scene; every passenger is live.
    copy.SetActive(true);
    return true;
}
