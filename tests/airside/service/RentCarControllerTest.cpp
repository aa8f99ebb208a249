/*
 * Checks the barrier's swing over time and a customer's way from its spawn point to its car.
 * BuildController makes the arm, the spawn point and the customer template for both tests. The
 * customer test puts a listener on the car's first service step, spawns a customer and later calls
 * ArrivedCar itself, so the new parent, the start of the step and the shrinking can all be tied to
 * that one call.
 */
#include "airside/service/RentCarController.h"

#include "airside/service/RentCarCustomer.h"
#include "airside/traffic/Car.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/SceneObject.h"
#include "tests/airside/aircraft/AircraftRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;

struct Rental {
    RentCarController* controller = nullptr;
    engine::SceneObject* arm = nullptr;
};

Rental BuildController(TestWorld& tw) {
    Rental built;
    engine::SceneObject& root = tw->CreateObject("Rental");
    built.arm = &tw->CreateObject("Arm");
    built.arm->transform().SetParent(&root.transform(), false);
    engine::SceneObject& spawnPoint = tw->CreateObject("CustomerSpawnPoint");
    spawnPoint.transform().SetPosition({3.0F, 0.0F, 4.0F});
    built.controller = root.AddComponent<RentCarController>();
    built.controller->barrier = *built.arm;
    built.controller->customerSpawnPoint = spawnPoint;
    // Has to match the name under which the template is registered just below.
    built.controller->customerTemplate = "Customer";
    tw->assets().AddTemplate(
        "Customer",
        nlohmann::json::parse(R"({"name": "Customer", "components": [{"type": "RentCarCustomer"}]})"));
    return built;
}

// The arm swings up in half a second, stays up until 3 s and is down again by 3.5 s, whatever passes.
TEST(RentCarController, TheBarrierIsUpFromHalfASecondToThreeSecondsAndDownAtThreeAndAHalf) {
    struct Sample {
        double at;
        float degrees;
    };
    // The samples lie outside the two swings, for example at 0.55 s after a rise that ends at 0.5
    // s, so an arm that is late or early misses its angle.
    const Sample samples[] = {{0.55, 90.0F}, {2.9, 90.0F}, {3.6, 0.0F}, {5.0, 0.0F}};
    TestWorld tw;
    Rental rental = BuildController(tw);
    rental.controller->OpenBarrier();
    double stepped = 0.0;
    for (const Sample& sample : samples) {
        // Sample times count from OpenBarrier while StepSeconds takes a duration, so the
        // difference is stepped: from 0.55 s to 2.9 s that is 2.35 s.
        tw.StepSeconds(sample.at - stepped);
        stepped = sample.at;
        EXPECT_NEAR(rental.arm->transform().localEulerAngles().z, sample.degrees, 0.5F) << sample.at << " s";
    }
}

// The customer appears at its spawn point inside the controller's hierarchy and stays there until it
// reaches its car: then it rides along under the car, shrinks away and starts the car's service steps.
TEST(RentCarController, ASpawnedCustomerMovesUnderItsCarOnArrivalAndStartsTheSteps) {
    TestWorld tw;
    Rental rental = BuildController(tw);
    aircrafttest::Station station = aircrafttest::BuildStation(tw.world(), {});
    engine::SceneObject& carObject = tw->CreateObject("Car");
    Car* car = carObject.AddComponent<Car>();
    ProcessGroup& group = aircrafttest::AddGroup(tw.world(), "group-lot", {{"paperwork", 1.0F}});
    car->Initialize(*station.spots.front(), aircrafttest::AddPath(tw.world(), "Road", {{0, 0, 0}, {0, 0, 9}}),
                    &group, *station.station);
    std::vector<std::string> started;
    // Initialize has to come first, as it gives the car its processes, and the listener has to be
    // in place before the customer can start the step.
    car->processes.front().OnStarted.Add(
        engine::Listener<>::Function([&started] { started.emplace_back("paperwork"); }, &carObject));

    rental.controller->SpawnCustomer(*car);
    std::vector<RentCarCustomer*> customers;
    rental.controller->sceneObject().GetComponentsInChildren(customers);
    ASSERT_EQ(customers.size(), 1U);
    RentCarCustomer& customer = *customers.front();
    EXPECT_EQ(customer.car.Get(), car);
    EXPECT_EQ(customer.transform().parent(), &rental.controller->transform());
    EXPECT_EQ(customer.transform().position(), glm::vec3(3.0F, 0.0F, 4.0F));
    tw.StepSeconds(1.0);
    EXPECT_EQ(customer.transform().parent(), &rental.controller->transform()) << "until it reaches the car";
    EXPECT_TRUE(started.empty());

    customer.ArrivedCar();
    EXPECT_EQ(customer.transform().parent(), &carObject.transform());
    EXPECT_EQ(started, std::vector<std::string>{"paperwork"});
    // The shrinking is over by 0.25 s, and the customer still exists then, so its scale can be
    // read.
    tw.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(customer.transform().localScale().x, 0.0F) << "gone from sight inside the car";
}

} // namespace
