/*
 * Feeds customers into the toilet block on a timer and hands out cabins at random. Customers get a
 * cabin from the spot handler's available spots, cleaners one from the toilets list that has an
 * open order. Both picks go through PickRandom and its separate random stream.
 */
#include "terminal/toilets/ToiletController.h"

#include "airside/spots/ReservationSpotHandler.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "terminal/people/Customer.h"
#include "terminal/people/CustomerSpawner.h"
#include "terminal/toilets/Toilet.h"

// The block draws its picks from a stream of its own: the waiting customers ask every half second, and
// drawing from the game's main stream would shift every other random choice of the level with them.
template <class T>
T* ToiletController::PickRandom(const std::vector<T*>& candidates) const {
    // Returns before touching the stream, so asking in vain does not advance it. With three
    // candidates the range is 0 to 3 and the index must be 0, 1 or 2, so Range has to leave out
    // its upper bound.
    if (candidates.empty()) {
        return nullptr;
    }
    engine::Random& random = world().RandomStream(kRandomStream);
    return candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
}

void ToiletController::Start() {
    Workstation::Start();
    // Customers are due at 3, 13, 23 seconds and so on.
    InvokeRepeating("SpawnCustomer", kFirstSpawnSeconds, kSpawnIntervalSeconds);
}

void ToiletController::SpawnCustomer() {
    if (const engine::SceneObject* point = spawnPos.Get()) {
        SpawnCustomer(point->transform().position());
    }
}

void ToiletController::SpawnCustomer(glm::vec3 position) {
    CustomerSpawner* spawner = customerSpawner.Get();
    // The spawner may return no customer; one that does appear is told which block it belongs to.
    if (Customer* customer = spawner ? spawner->SpawnCustomer(position, 1) : nullptr) {
        customer->SetController(engine::Ref<ToiletController>(this));
    }
}

bool ToiletController::CustomerSpawnable() const {
    const CustomerSpawner* spawner = customerSpawner.Get();
    return spawner && spawner->CustomerSpawnable() && sceneObject().activeInHierarchy();
}

// Only offers a cabin: until ReserveToilet marks it busy, another caller can be given the same
// one.
Toilet* ToiletController::GetToilet() const {
    const ReservationSpotHandler* spots = reservationSpotHandler.Get();
    if (!spots) {
        return nullptr;
    }
    std::vector<ReservationSpot*> available;
    for (const engine::Ref<ReservationSpot>& ref : spots->allSpots) {
        if (ReservationSpot* spot = ref.Get();
            spot && spot->currentState == ReservationSpotState::Available) {
            available.push_back(spot);
        }
    }
    return dynamic_cast<Toilet*>(PickRandom(available));
}

Toilet* ToiletController::GetNeedToCleanToilet() {
    std::vector<Toilet*> ordered;
    for (const engine::Ref<Toilet>& cabin : toilets) {
        if (Toilet* toilet = cabin.Get(); toilet && toilet->isNeedToClean && !toilet->HasCleaner()) {
            ordered.push_back(toilet);
        }
    }
    Toilet* job = PickRandom(ordered);
    if (job) {
        // Marked before it is returned, so the next call already passes over this cabin.
        job->AssignCleaner();
    }
    return job;
}

void ToiletController::RemoveCustomer(engine::Ref<Customer> customer) {
    if (CustomerSpawner* spawner = customerSpawner.Get()) {
        spawner->RemovePassenger(customer);
    }
}
