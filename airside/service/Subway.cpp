/*
 * Counts a timer down by frame time and, when it runs out, draws the next wait and asks the shared
 * PassengerSpawner for one passenger at a random point.
 */
#include "airside/service/Subway.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "terminal/people/PassengerSpawner.h"

void Subway::Start() {
    spawnTimer = DrawInterval();
}

void Subway::Update() {
    spawnTimer -= world().time().deltaTime();
    if (spawnTimer > 0.0F) {
        return;
    }
    // The overshoot is dropped: with 0.01 s left and a 0.05 s frame, the -0.04 is overwritten, and
    // one frame brings at most one passenger.
    spawnTimer = DrawInterval();
    SpawnPassenger();
}

float Subway::DrawInterval() {
    return world().RandomStream(kRandomStream).Range(spawnInterval.x, spawnInterval.y);
}

// The spawner itself refuses a passenger beyond its limit; only one that came counts as brought.
void Subway::SpawnPassenger() {
    if (spawnPoints.empty()) {
        return;
    }
    // The index is used unchecked below, so the empty test has to come first.
    const int index = world().RandomStream(kRandomStream).Range(0, static_cast<int>(spawnPoints.size()));
    const engine::SceneObject* point = spawnPoints[static_cast<std::size_t>(index)].Get();
    PassengerSpawner* spawner = PassengerSpawner::Instance();
    if (!point || !spawner) {
        return;
    }
    const std::size_t before = spawner->passengers.size();
    spawner->SpawnPassenger(point->transform().position(), 1);
    if (spawner->passengers.size() > before) {
        world().counters().Add("subwayArrivals");
    }
}
