/*
 * A countdown in Update creates a bus from the template and puts it on the path; from there the
 * path's triggers carry it on. OnBusArrived halts the follower, schedules its restart and starts
 * the passenger routine alongside, so neither waits for the other. OnBusEnded shrinks the bus and
 * then destroys it. The station keeps no list of its buses: each handler works on the object the
 * trigger hands it.
 */
#include "airside/service/BusStation.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/tween/Tween.h"
#include "framework/util/ExtensionMethods.h"
#include "terminal/people/PassengerSpawner.h"

namespace {

engine::SplineFollower* FollowerOf(const BusStation::SplineUser& splineUser) {
    const engine::SceneObject* bus = splineUser.Get();
    return bus ? bus->GetComponent<engine::SplineFollower>() : nullptr;
}

} // namespace

void BusStation::Start() {
    passengerSpawner = PassengerSpawner::Instance();
    // Drawn here too, so that the first bus waits for an interval instead of coming on the first
    // frame.
    spawnTimer = DrawInterval();
}

void BusStation::Update() {
    spawnTimer -= world().time().deltaTime();
    if (spawnTimer <= 0.0F) {
        // Reset before spawning, so a failed spawn is tried again after a new interval and not on
        // the next frame.
        spawnTimer = DrawInterval();
        SpawnBus();
    }
}

float BusStation::DrawInterval() {
    return world().random().Range(busSpawnInterval.x, busSpawnInterval.y);
}

void BusStation::SpawnBus() {
    const engine::SceneObject* point = busSpawnPoint.Get();
    engine::SceneObject* bus = world().InstantiateTemplate(busTemplate);
    if (!bus) {
        return;
    }
    bus->transform().SetPosition(point ? point->transform().position() : transform().position());
    bus->transform().SetRotation(glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    engine::SplineFollower* follower = bus->GetComponent<engine::SplineFollower>();
    if (!follower) {
        engine::Log::Error("BusStation '" + sceneObject().Path() + "': bus template '" + busTemplate +
                           "' has no spline follower on its root.");
        // A bus without a follower could not travel to the end trigger that removes it.
        world().Destroy(*bus);
        return;
    }
    follower->SetPath(spline);
}

void BusStation::OnBusArrived(SplineUser splineUser) {
    engine::SplineFollower* follower = FollowerOf(splineUser);
    if (!follower) {
        return;
    }
    follower->SetEnabled(false);
    // Held as a Ref and looked up again later, since the bus may be destroyed during the wait.
    const engine::Ref<engine::SplineFollower> stopped(*follower);
    engine::Tween::DelayedCall(kCurbStopSeconds, [stopped] {
        if (engine::SplineFollower* resumed = stopped.Get()) {
            resumed->SetEnabled(true);
        }
    }).SetLink(follower->sceneObject());
    world().counters().Add("busesArrived");
    StartRoutine(SpawnPassengers());
}

// Unlike the taxi rank, the stop does not ask whether the terminal has room: the spawner refuses the
// passengers it cannot take.
engine::Routine BusStation::SpawnPassengers() {
    // The cast drops the fraction: a draw of 4.9 gives 4 passengers. A count of 0 skips the loop.
    const int count = static_cast<int>(world().random().Range(busPassengerCount.x, busPassengerCount.y));
    for (int i = 0; i < count; ++i) {
        SpawnOnePassenger();
        // One gap follows each passenger, so with 5 of them the last appears after about 0.8 s.
        co_await engine::WaitSeconds{kPassengerGapSeconds};
    }
    co_await engine::WaitSeconds{kLastWaitSeconds};
}

void BusStation::SpawnOnePassenger() {
    const engine::SceneObject* point = ExtensionMethods::Random(passengerSpawnPoints).Get();
    PassengerSpawner* spawner = passengerSpawner.Get();
    if (point && spawner) {
        spawner->SpawnPassenger(point->transform().position(), 1);
    }
}

void BusStation::OnBusEnded(SplineUser splineUser) {
    engine::SceneObject* bus = splineUser.Get();
    if (!bus) {
        return;
    }
    const engine::Ref<engine::SceneObject> leaving(*bus);
    engine::Tween::Scale(bus->transform(), 0.0F, kShrinkSeconds)
        .OnComplete([leaving] {
            if (engine::SceneObject* object = leaving.Get()) {
                object->world().Destroy(*object);
            }
        })
        .SetLink(*bus);
}
