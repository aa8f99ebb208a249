/*
 * Drives the curbside stop. Update counts down to the next spawn, and Spawn puts a random unlocked
 * model on the path. OnCarArrived halts the car, starts its waiting time and may start a passenger
 * drop-off; the car is sent off by the end of that time, by its traveller getting in, or by the
 * traveller's disappearance. The fields currentCar, getInPassenger and waitedOut_ hold this state
 * between calls, and SendOff is the one place that closes a stop.
 */
#include "airside/traffic/CarStation.h"

#include "airside/service/AirportCar.h"
#include "airside/traffic/SpeedRamp.h"
#include "airside/vehicles/VehicleSO.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/tween/Tween.h"
#include "framework/data/SaveData.h"
#include "terminal/people/Customer.h"
#include "terminal/people/PassengerSpawner.h"

#include <algorithm>
#include <iterator>

void CarStation::Start() {
    if (!isLocked) {
        UnlockStation();
    }
    passengerSpawner = PassengerSpawner::Instance();
    spawnTimer = DrawSpawnInterval();
    // The initial models are unlocked before the first Spawn, which would otherwise find nothing
    // to pick from on a save with no unlocked models.
    for (const VehicleSO* model : initialVehicleSOs) {
        if (model) {
            SaveData::UnlockVehicle(model->key);
        }
    }
    Spawn();
}

// The timer keeps running below zero while the station is full, so that a car comes on the first
// frame after one is removed.
void CarStation::Update() {
    spawnTimer -= world().time().deltaTime();
    // Counts living objects rather than entries, so a car destroyed elsewhere does not hold a
    // slot.
    const auto alive = std::count_if(spawnedCars.begin(), spawnedCars.end(),
                                     [](const engine::Ref<engine::SceneObject>& car) { return car.Get(); });
    // While the station is locked, Spawn returns without drawing a new interval, so the first car
    // comes on the next frame after unlocking if the timer has already run out.
    if (spawnTimer <= 0.0F && alive < maxSpawnedCarCount) {
        Spawn();
    }
    // Covers a traveller who vanishes on the way: no arrival call will come for them, so the car
    // has to be released from here.
    if (waitedOut_ && !getInPassenger) {
        SendOff();
    }
}

// Interval, model, spawn point and passenger count all draw from this one named stream, so adding
// or reordering a draw changes the values that later ones get.
engine::Random& CarStation::Rng() {
    return world().RandomStream(kRandomStream);
}

float CarStation::DrawSpawnInterval() {
    return Rng().Range(carSpawnInterval.x, carSpawnInterval.y);
}

void CarStation::UnlockStation() {
    isLocked = false;
    OnUnlocked.Invoke();
}

void CarStation::Spawn() {
    if (isLocked) {
        return;
    }
    // Drawn before the checks below, so a failed spawn is tried again after a full interval and
    // not on every frame.
    spawnTimer = DrawSpawnInterval();
    std::vector<const VehicleSO*> unlocked;
    // Built anew for each spawn, so a model unlocked during play can appear with the next car.
    std::copy_if(vehicleSOs.begin(), vehicleSOs.end(), std::back_inserter(unlocked),
                 [](const VehicleSO* model) { return model && SaveData::IsVehicleUnlocked(model->key); });
    if (unlocked.empty()) {
        return;
    }
    const VehicleSO& model =
        *unlocked[static_cast<std::size_t>(Rng().Range(0, static_cast<int>(unlocked.size())))];
    engine::SceneObject* car = world().InstantiateTemplate(model.templateObject);
    if (!car) {
        return;
    }
    if (const engine::SceneObject* point = carSpawnPoint.Get()) {
        car->transform().SetPosition(point->transform().position());
    }
    // The quaternion takes w first, so this is the identity: no rotation.
    car->transform().SetRotation(glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    if (engine::SplineFollower* follower = car->GetComponent<engine::SplineFollower>()) {
        follower->SetPath(spline);
    }
    spawnedCars.emplace_back(*car);
}

engine::SceneObject* CarStation::GetRandomSpawnPoint() const {
    if (passengerSpawnPoints.empty()) {
        return nullptr;
    }
    // The stream is fetched directly because this const method cannot call the non-const Rng().
    const int index =
        world().RandomStream(kRandomStream).Range(0, static_cast<int>(passengerSpawnPoints.size()));
    return passengerSpawnPoints[static_cast<std::size_t>(index)].Get();
}

void CarStation::OnCarArrived(engine::Ref<engine::SceneObject> splineUser) {
    engine::SceneObject* car = splineUser.Get();
    if (!car) {
        return;
    }
    const engine::Ref<engine::SplineFollower> follower(car->GetComponent<engine::SplineFollower>());
    // Has to come before currentCar is overwritten, since it looks there for the car being
    // replaced.
    ReleaseReplaced(follower);
    currentCar = follower;
    waitedOut_ = false;
    ToggleFollow(false, kRampSeconds);
    readyForGettingPassenger = true;
    world().counters().Add("curbCars");
    // The delayed call holds references, not pointers, because the station or the car may be gone
    // when the time is up.
    const engine::Ref<CarStation> self(*this);
    engine::Tween::DelayedCall(waitingTime, [self, follower] {
        if (CarStation* station = self.Get()) {
            station->EndWaiting(follower);
        }
    }).SetLink(*this);
    const PassengerSpawner* spawner = passengerSpawner.Get();
    const AirportCar* airportCar = car->GetComponent<AirportCar>();
    if (spawner && spawner->CustomerSpawnable() && airportCar && airportCar->vehicleSO) {
        // The drop-off runs beside the waiting time and does not prolong it. Five passengers take
        // 5 x 0.2 s plus 0.1 s, 1.1 s in all, against a default wait of 3 s.
        StartRoutine(SpawnPassengers(airportCar->vehicleSO->carPassengerCount));
    }
}

// Only one car is tracked at the curb. One that a later arrival replaces would never be told to go,
// so it is sent on at once.
void CarStation::ReleaseReplaced(const engine::Ref<engine::SplineFollower>& arriving) {
    engine::SplineFollower* replaced = currentCar.Get();
    if (!replaced || currentCar == arriving) {
        return;
    }
    // Stops the halting ramp of the replaced car, which would work against the new one. The new
    // ramp is not stored in sequence, because the ToggleFollow call for the arriving car would
    // kill it there.
    sequence.Kill();
    RampEnabledFlag(*replaced, kCruiseSpeed, kRampSeconds, true).SetLink(*this);
}

// The waiting time of a car is over: it leaves unless its traveller is still on the way, and then it
// leaves once the traveller got in or is gone.
void CarStation::EndWaiting(const engine::Ref<engine::SplineFollower>& car) {
    // The call may belong to a car that has already left or been replaced; it must not send off
    // the one now at the curb.
    if (car != currentCar) {
        return;
    }
    if (getInPassenger) {
        waitedOut_ = true;
        return;
    }
    SendOff();
}

void CarStation::SendOff() {
    // The ramp must start before currentCar is cleared, because ToggleFollow takes its follower
    // from there.
    ToggleFollow(true, kRampSeconds);
    currentCar = nullptr;
    readyForGettingPassenger = false;
    waitedOut_ = false;
}

engine::Routine CarStation::SpawnPassengers(glm::vec2 range) {
    // The cast drops the fraction: a draw of 4.9 gives 4 passengers, and a draw below 1 gives
    // none.
    const int count = static_cast<int>(Rng().Range(range.x, range.y));
    for (int i = 0; i < count; ++i) {
        const engine::SceneObject* point = GetRandomSpawnPoint();
        // Without a spawn point or spawner the passenger is skipped, but the gap is still waited
        // out.
        if (PassengerSpawner* spawner = passengerSpawner.Get(); point && spawner) {
            spawner->SpawnPassenger(point->transform().position(), 1);
        }
        co_await engine::WaitSeconds{kPassengerGapSeconds};
    }
    co_await engine::WaitSeconds{kDropOffEndSeconds};
}

void CarStation::AssignGetInPassenger(Customer& customer) {
    getInPassenger = customer;
    readyForGettingPassenger = false;
    customer.SetController(engine::Ref<CarStation>(this));
    const engine::Ref<Customer> traveller(customer);
    engine::Tween::DelayedCall(kTaxiRepeatSeconds, [traveller] {
        if (Customer* walking = traveller.Get()) {
            walking->SendEvent("Taxi");
        }
    }).SetLink(*this);
}

void CarStation::GetInPassengerArrived() {
    // The car leaves even if the customer is already gone.
    if (Customer* customer = getInPassenger.Get()) {
        Remove(customer->sceneObject(), kGetInSeconds);
    }
    SendOff();
}

void CarStation::OnCarEnded(engine::Ref<engine::SceneObject> splineUser) {
    engine::SceneObject* car = splineUser.Get();
    if (!car) {
        return;
    }
    // The entry goes at once, so the slot is free before the car has finished shrinking.
    std::erase(spawnedCars, splineUser);
    Remove(*car, kRemoveSeconds);
}

void CarStation::Remove(engine::SceneObject& object, float seconds) {
    const engine::Ref<engine::SceneObject> removed(object);
    engine::Tween::Scale(object.transform(), 0.0F, seconds)
        .OnComplete([removed] {
            if (engine::SceneObject* gone = removed.Get()) {
                gone->world().Destroy(*gone);
            }
        })
        .SetLink(object);
}

void CarStation::ToggleFollow(bool enb, float duration) {
    // Only one stored ramp may run at a time. It is killed even when no car is at the curb.
    sequence.Kill();
    engine::SplineFollower* follower = currentCar.Get();
    if (!follower) {
        return;
    }
    sequence = RampEnabledFlag(*follower, enb ? kCruiseSpeed : 0.0F, duration, enb).SetLink(*this);
}

const VehicleSO* CarStation::FindModel(const std::string& modelId) const {
    const VehicleSO* model = world().assets().Find<VehicleSO>(modelId);
    // An unknown id is logged with the path of the station and gives null, on which both callers
    // do nothing.
    if (!model) {
        engine::Log::Warning("CarStation :: '" + sceneObject().Path() + "' knows no car model '" + modelId +
                             "'.");
    }
    return model;
}

void CarStation::UnlockVehicle(std::string modelId) {
    if (const VehicleSO* model = FindModel(modelId)) {
        SaveData::UnlockVehicle(model->key);
    }
}

void CarStation::IncreaseVehicleLevel(std::string modelId) {
    if (const VehicleSO* model = FindModel(modelId)) {
        SaveData::IncreaseVehicleLevel(model->key);
    }
}
