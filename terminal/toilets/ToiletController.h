#pragma once

#include "economy/stations/Workstation.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>
#include <vector>

class Customer;
class CustomerSpawner;
class Line;
class Toilet;

// The toilet block: a station whose cabins are its reservation spots. Customers arrive on a timer (and
// among an aircraft's arrivals), queue in its line and pay the station's profit when they take a cabin.
class ToiletController : public Workstation {
public:
    static constexpr float kFirstSpawnSeconds = 3.0F;
    static constexpr float kSpawnIntervalSeconds = 10.0F;

    std::vector<engine::Ref<Toilet>> toilets;
    engine::Ref<Line> line;
    engine::Ref<CustomerSpawner> customerSpawner;
    // Where timed customers appear and where every customer leaves.
    engine::Ref<engine::SceneObject> spawnPos;

    // A customer at the spawn point, within the spawner's limit, whatever the block's activity.
    void SpawnCustomer();
    void SpawnCustomer(glm::vec3 position);
    // The spawner has room and the block is in use (its object active).
    bool CustomerSpawnable() const;
    // A random free and clean cabin; none when there is none.
    Toilet* GetToilet() const;
    // A random cabin whose cleaning the player ordered and that no cleaner has taken yet; none when
    // there is none. The cabin is the caller's job from then on, so two cleaners never share one.
    Toilet* GetNeedToCleanToilet();
    engine::SceneObject* GetExitPoint() const { return spawnPos.Get(); }
    void RemoveCustomer(engine::Ref<Customer> customer);

protected:
    void Start() override;

private:
    static constexpr const char* kRandomStream = "ToiletController";

    template <class T>
    T* PickRandom(const std::vector<T*>& candidates) const;
};
