/*
 * Copies a hidden template into live customers and lists those that take up a place. SpawnCustomer
 * checks the limit and enters the copy; Instantiate does neither, so whoever calls it directly
 * must look after the customer. RemovePassenger gives the place back.
 */
#include "terminal/people/CustomerSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/util/ExtensionMethods.h"
#include "terminal/people/Customer.h"

bool CustomerSpawner::CustomerSpawnable() const {
    return static_cast<int>(customers.size()) < maxCustomers;
}

Customer* CustomerSpawner::SpawnCustomer(glm::vec3 position, int count) {
    if (count < 1 || !CustomerSpawnable()) {
        return nullptr;
    }
    Customer* customer = Instantiate(position);
    if (customer) {
        customers.emplace_back(customer);
    }
    return customer;
}

void CustomerSpawner::RemovePassenger(engine::Ref<Customer> customer) {
    // Unlisted first, so the place is free at once while the object still shrinks for
    // kRemoveSeconds. With 10 of 10 listed, a new customer can be spawned straight after this.
    std::erase(customers, customer);
    Customer* leaving = customer.Get();
    if (!leaving) {
        return;
    }
    ExtensionMethods::ScaleAndDestroy(leaving->sceneObject(), 0.0F, kRemoveSeconds);
}

Customer* CustomerSpawner::Instantiate(const glm::vec3& position) {
    Customer* original = customerTemplate.Get();
    if (!original) {
        engine::Log::Error("CustomerSpawner :: '" + sceneObject().Path() + "' has no customer template.");
        return nullptr;
    }
    engine::SceneObject& copy = world().Instantiate(original->sceneObject());
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    // The template is kept hidden in the scene; every customer is live.
    copy.SetActive(true);
    return copy.GetComponent<Customer>();
}
