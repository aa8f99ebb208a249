/*
 * Exercises the two spawners from the first copy of a hidden template to the moment a person
 * leaves the list, including the calls that must create nobody. Each case runs in its own
 * TestWorld and sets the template and the limit before it spawns, so its counts start from zero.
 * The passenger spawner is reached through Instance(), while the customer spawner is added as a
 * component to an object the test creates. Scaling runs on world time, so those checks step the
 * world past or into the middle of the animation.
 */
#include "engine/core/SceneObject.h"
#include "terminal/people/Customer.h"
#include "terminal/people/CustomerSpawner.h"
#include "terminal/people/Passenger.h"
#include "terminal/people/PassengerSpawner.h"
#include "terminal/toilets/ToiletController.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using testsupport::TestWorld;

// The object is switched off before the component is added, so the template itself is never an
// active person in the world. The spawners are still expected to hand out active copies of it.
template <class T>
T& HiddenTemplate(TestWorld& tw, const std::string& name) {
    engine::SceneObject& object = tw->CreateObject(name);
    object.SetActive(false);
    return *object.AddComponent<T>();
}

PassengerSpawner& PassengerSpawnerWithTemplate(TestWorld& tw, int maxPassengers) {
    PassengerSpawner& spawner = *PassengerSpawner::Instance();
    spawner.passengerTemplate = HiddenTemplate<Passenger>(tw, "PassengerTemplate");
    spawner.maxPassengers = maxPassengers;
    return spawner;
}

TEST(PassengerSpawner, SpawnsOnePerCountWhileThereIsRoom) {
    struct Case {
        int max;
        int alive;
        int count;
        std::size_t expected;
    };
    // With a limit of 3 and one alive, asking for 3 fills only the two free places and ends at 3.
    // The last two cases cover a count of zero and a limit of zero, both of which must leave the
    // list empty.
    for (const Case c :
         {Case{10, 0, 1, 1}, Case{3, 1, 3, 3}, Case{3, 3, 1, 3}, Case{10, 0, 0, 0}, Case{0, 0, 3, 0}}) {
        SCOPED_TRACE("max " + std::to_string(c.max) + ", alive " + std::to_string(c.alive) + ", count " +
                     std::to_string(c.count));
        TestWorld tw;
        PassengerSpawner& spawner = PassengerSpawnerWithTemplate(tw, c.max);
        // The people already alive come from the spawner too, so the counter checked below has to
        // include both calls.
        spawner.SpawnPassenger({0.0F, 0.0F, 0.0F}, c.alive);
        spawner.SpawnPassenger({1.0F, 0.0F, 2.0F}, c.count);
        EXPECT_EQ(spawner.passengers.size(), c.expected);
        // The comparison is strict: 2 of 3 still leaves room, 3 of 3 does not, and a limit of 0
        // has no room even with an empty list.
        EXPECT_EQ(spawner.CustomerSpawnable(), static_cast<int>(c.expected) < c.max);
        EXPECT_EQ(tw->counters().Get("passengersSpawned"), static_cast<int>(c.expected));
        for (const auto& passenger : spawner.passengers) {
            ASSERT_TRUE(passenger);
            EXPECT_TRUE(passenger->sceneObject().activeSelf()) << "a live copy of the hidden template";
        }
    }
}

TEST(PassengerSpawner, APassengerScalesInWithASpeedFromItsRangeAndLeavesTheListWhenItBoards) {
    TestWorld tw;
    PassengerSpawner& spawner = PassengerSpawnerWithTemplate(tw, 10);
    // The range goes on the template before spawning, because the copies draw their speed from it.
    spawner.passengerTemplate->speedRange = {2.5F, 3.5F};
    spawner.SpawnPassenger({4.0F, 0.0F, 1.0F}, 2);
    ASSERT_EQ(spawner.passengers.size(), 2U);
    Passenger& passenger = *spawner.passengers.front();
    testsupport::ExpectNear(passenger.transform().position(), {4.0F, 0.0F, 1.0F});
    EXPECT_GE(passenger.speed, 2.5F);
    EXPECT_LE(passenger.speed, 3.5F);
    tw.StepSeconds(0.55);
    EXPECT_NEAR(passenger.transform().localScale().x, Passenger::kVisibleScale, 1e-4F);

    // No step follows this call, so the list and the boarded counter must both change inside it.
    passenger.InitDestroy();
    EXPECT_EQ(spawner.passengers.size(), 1U);
    EXPECT_EQ(tw->counters().Get("passengersBoarded"), 1);
}

TEST(CustomerSpawner, SpawnsAtMostOneCustomerPerCallAndNoneForACountBelowOne) {
    struct Case {
        int max;
        int alive;
        int count;
        bool spawns;
    };
    // Limit 2 with one alive and a count of 3 still adds just one customer, giving 2; at 2 of 2
    // the call returns null.
    for (const Case c :
         {Case{10, 0, 0, false}, Case{2, 1, 3, true}, Case{2, 2, 1, false}, Case{10, 0, 1, true}}) {
        SCOPED_TRACE("max " + std::to_string(c.max) + ", alive " + std::to_string(c.alive) + ", count " +
                     std::to_string(c.count));
        TestWorld tw;
        auto& spawner = *tw->CreateObject("Toilets").AddComponent<CustomerSpawner>();
        spawner.customerTemplate = HiddenTemplate<Customer>(tw, "CustomerTemplate");
        spawner.maxCustomers = c.max;
        // The loop asks for one customer at a time, since a larger count would not create more per
        // call.
        for (int i = 0; i < c.alive; ++i) {
            ASSERT_NE(spawner.SpawnCustomer({0.0F, 0.0F, 0.0F}, 1), nullptr);
        }
        const Customer* spawned = spawner.SpawnCustomer({3.0F, 0.0F, 0.0F}, c.count);
        EXPECT_EQ(spawned != nullptr, c.spawns);
        EXPECT_EQ(spawner.customers.size(), static_cast<std::size_t>(c.alive + (c.spawns ? 1 : 0)));
    }
}

TEST(CustomerSpawner, ARemovedCustomerLeavesTheListAtOnceAndShrinksAway) {
    TestWorld tw;
    auto& spawner = *tw->CreateObject("Toilets").AddComponent<CustomerSpawner>();
    spawner.customerTemplate = HiddenTemplate<Customer>(tw, "CustomerTemplate");
    Customer* customer = spawner.SpawnCustomer({0.0F, 0.0F, 0.0F}, 1);
    ASSERT_NE(customer, nullptr);
    // The Ref tells whether the customer still exists after its destruction, which the raw pointer
    // cannot.
    const engine::Ref<Customer> handle(customer);
    // Lets the scale-in finish, so the removal starts from a customer at full size.
    tw.StepSeconds(0.6);
    spawner.RemovePassenger(handle);
    EXPECT_TRUE(spawner.customers.empty());
    EXPECT_TRUE(handle) << "still shrinking";
    tw.StepSeconds(0.15);
    EXPECT_FALSE(handle);
}

TEST(Customer, AControllerOfNoneSendsTheCustomerGrowingAwayAndDestroysIt) {
    TestWorld tw;
    auto& customer = *tw->CreateObject("Customer").AddComponent<Customer>();
    const engine::Ref<Customer> handle(customer);
    tw.StepSeconds(0.6);
    EXPECT_NEAR(customer.transform().localScale().x, Customer::kVisibleScale, 1e-4F) << "scaled in";
    // An empty Ref is the signal to leave. Half a second later the customer is larger than 1 and
    // still there; after 1.05 s in all it must be gone.
    customer.SetController(engine::Ref<ToiletController>());
    EXPECT_EQ(customer.toiletController.Get(), nullptr);
    tw.StepSeconds(0.5);
    EXPECT_GT(customer.transform().localScale().x, 1.0F) << "grows towards 5";
    tw.StepSeconds(0.55);
    EXPECT_FALSE(handle);
}

} // namespace
