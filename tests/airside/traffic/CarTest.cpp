/*
 * Tests how a rental car looks ahead, queues, parks, waits and leaves, on a straight 100-unit road
 * in a world built for the test. Drive creates the station, road, car and step group, binds them
 * through Initialize, marks the lot busy and only then activates the car. The look-ahead tests put
 * obstacles on the road and watch the follow flag. The others call TriggerArrivedAtLot themselves
 * instead of driving to the road's end, then run the steps or force a state and read the outcome
 * from the car, its follower, the lot and the vault.
 */
#include "airside/traffic/Car.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "economy/stations/Workstation.h"
#include "economy/vault/Vault.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "tests/airside/aircraft/AircraftRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using aircrafttest::AddGroup;
using aircrafttest::AddPath;
using aircrafttest::BuildStation;
using aircrafttest::Sounds;
using aircrafttest::Station;
using aircrafttest::StationOptions;
using testsupport::TestWorld;

// Given to every follower here, so a car halted by its follow flag can be told from one halted by
// its speed: the first still reports 5.
constexpr float kCruisingSpeed = 5.0F;

// A rental car as its template builds it: a follower, a body tagged "RentCar" and a ray point at its nose.
struct RentalCar {
    // These pointers are borrowed from the world that created the object, so a RentalCar must not
    // be used after its TestWorld is gone.
    engine::SceneObject* object = nullptr;
    engine::SplineFollower* follower = nullptr;
    Car* car = nullptr;
};

RentalCar BuildCar(engine::World& world, const std::string& name) {
    RentalCar built;
    built.object = &world.CreateObject(name);
    // Stays inactive until Drive has called Initialize, so the car is not active before its
    // follower, ray point, lot and path are set.
    built.object->SetActive(false);
    built.object->SetTag("RentCar");
    built.follower = built.object->AddComponent<engine::SplineFollower>();
    built.follower->SetSpeed(kCruisingSpeed);
    auto* body = built.object->AddComponent<engine::BoxCollider>();
    body->size = {2.0F, 1.6F, 4.0F};
    engine::SceneObject& nose = world.CreateObject(name + "/RayPoint");
    nose.transform().SetParent(&built.object->transform(), false);
    // The ray point is a child of the car and moves with it. The look-ahead distances in the tests
    // are counted from this 1.8, not from the car's centre.
    nose.transform().SetLocalPosition({0.0F, 0.5F, 1.8F});
    built.car = built.object->AddComponent<Car>();
    built.car->splineFollower = built.follower;
    built.car->rayPoint = nose;
    built.car->isCar = true;
    return built;
}

// A car on a straight road along +z, sent off from its start.
struct Road {
    Station station;
    RentalCar rental;
    engine::SplinePath* path = nullptr;
};

Road Drive(TestWorld& tw, const std::vector<std::pair<std::string, float>>& steps = {{"paperwork", 1.0F},
                                                                                     {"leaving", 1.0F}}) {
    Road road;
    StationOptions options;
    options.name = "Rental";
    options.spots = {"Lot1"};
    // With room for one payment, a single IncreaseMoney fills the vault, which the full-vault case
    // relies on.
    options.vaultCapacity = 1;
    road.station = BuildStation(tw.world(), options);
    road.path = &AddPath(tw.world(), "Road", {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});
    road.rental = BuildCar(tw.world(), "Car");
    ProcessGroup& group = AddGroup(tw.world(), "group-lot", steps);
    road.rental.car->Initialize(*road.station.spots.front(), *road.path, &group, *road.station.station);
    // The lot must be taken before the car arrives; otherwise the tap test could not tell a lot
    // freed by the departure from one that was free all along.
    road.station.spots.front()->MakeBusy();
    road.rental.object->SetActive(true);
    tw.Step(2);
    return road;
}

engine::SceneObject& Obstacle(TestWorld& tw, const std::string& tag, float z) {
    engine::SceneObject& block = tw->CreateObject("Obstacle");
    if (!tag.empty()) {
        block.SetTag(tag);
    }
    block.transform().SetPosition({0.0F, 0.0F, z});
    // Two units deep, so the near face lies one unit before the given z. Two units high, so a ray
    // at the nose's height of 0.5 meets it.
    block.AddComponent<engine::BoxCollider>()->size = {2.0F, 2.0F, 2.0F};
    return block;
}

// Another rental car ahead stops the car at once; anything else ahead keeps whatever it was doing; a
// clear road within ten units lets a stopped car go on.
TEST(Car, TheLookAheadStopsOnlyForRentalCarsAndKeepsItsStateBehindOtherObstacles) {
    struct Case {
        const char* what;
        const char* obstacleTag;
        // Distance from the ray point to the obstacle's centre; a negative value means that no
        // obstacle is created.
        float obstacleAhead;
        bool followingBefore;
        bool followingAfter;
    };
    const Case cases[] = {
        {"a rental car ahead stops a moving car", "RentCar", 6.0F, true, false},
        {"a rental car ahead keeps a stopped car stopped", "RentCar", 6.0F, false, false},
        {"another obstacle does not stop a moving car", "Untagged", 6.0F, true, true},
        {"another obstacle does not start a stopped car", "Untagged", 6.0F, false, false},
        {"a rental car beyond ten units is no obstacle", "RentCar", 14.0F, false, true},
        {"an empty road starts a stopped car", "", -1.0F, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld tw;
        Road road = Drive(tw);
        engine::SplineFollower& follower = *road.rental.follower;
        if (c.obstacleAhead > 0.0F) {
            // Measured from where the car is now, since it has already moved during Drive. With 6
            // the near face is 5 units from the ray point, within reach; with 14 it is 13 units
            // away, beyond the ten.
            Obstacle(tw, c.obstacleTag, follower.transform().position().z + 1.8F + c.obstacleAhead);
        }
        // Set after the obstacle is in place, so the steps that follow start from exactly this
        // flag and any change comes from the look-ahead.
        follower.SetFollow(c.followingBefore);
        tw.Step(3);
        EXPECT_EQ(follower.follow(), c.followingAfter);
        EXPECT_FLOAT_EQ(follower.speed(), kCruisingSpeed) << "no ramp: only the follow flag changes";
    }
}

// A rental car driving up behind a parked one stops nose to tail and moves up when the one ahead leaves.
TEST(Car, RentalCarsQueueNoseToTailAndMoveUpWhenTheCarAheadDrivesOn) {
    TestWorld tw;
    Road road = Drive(tw);
    engine::SceneObject& parked = Obstacle(tw, "RentCar", 30.0F);
    // Eight seconds at speed 5 would cover 40 units, past the parked car at 30, so a car that
    // failed to stop would show up in the gap.
    tw.StepSeconds(8.0);
    const float gap = parked.transform().position().z - road.rental.object->transform().position().z;
    EXPECT_FALSE(road.rental.follower->follow());
    EXPECT_GT(gap, 4.0F) << "the bodies do not touch";
    // The widest gap at which the ray can reach the parked body: 1.8 from the car's centre to the
    // ray point, the look-ahead distance, and 1.0 from the near face to the obstacle's centre.
    EXPECT_LE(gap, 1.8F + Car::kLookAheadDistance + 1.0F);
    parked.SetActive(false);
    tw.Step(2);
    EXPECT_TRUE(road.rental.follower->follow()) << "the road ahead is clear again";
    // 30 - gap is the z at which the car had stopped, so this demands real movement and not just a
    // changed flag.
    EXPECT_GT(road.rental.object->transform().position().z, 30.0F - gap + 0.01F);
}

// Arrival parks the car at once with its speed kept; the customer starts the steps; the "leaving" step
// makes it wait for a tap, and nothing is paid until then.
TEST(Car, ArrivalParksTheCarAndTheLeavingStepMakesItWait) {
    TestWorld tw;
    Road road = Drive(tw);
    Car& car = *road.rental.car;
    int arrivals = 0;
    car.OnArrivedAtSpot.Add(engine::Listener<>::Function([&arrivals] { ++arrivals; }, road.rental.object));
    EXPECT_EQ(car.currentCarState, CarState::Incoming);
    car.TriggerArrivedAtLot();
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(car.currentCarState, CarState::Renting);
    EXPECT_FALSE(road.rental.follower->follow());
    EXPECT_FLOAT_EQ(road.rental.follower->speed(), kCruisingSpeed) << "the speed stays for the back-out";
    car.StartProcessSequence();
    // The two steps last one second each, so 1.5 seconds is halfway through "leaving": the end of
    // "paperwork" and the start of "leaving" both leave the state alone. The next second passes
    // the end of "leaving" at 2.0.
    tw.StepSeconds(1.5);
    EXPECT_EQ(car.currentCarState, CarState::Renting) << "only \"leaving\" makes it wait";
    tw.StepSeconds(1.0);
    EXPECT_EQ(car.currentCarState, CarState::Waiting);
    EXPECT_EQ(road.station.vault->GetTotalMoneyValue(), 0.0F) << "waiting pays nothing";
}

// A tap sends off only a waiting car, and only while the station's vault has room; every tap is heard.
TEST(Car, ATapPaysAndBacksOutOnlyAWaitingCarWhileTheVaultHasRoom) {
    struct Case {
        const char* what;
        CarState state;
        bool vaultFull;
        bool sentOff;
    };
    const Case cases[] = {
        {"waiting, room in the vault", CarState::Waiting, false, true},
        {"waiting, vault full", CarState::Waiting, true, false},
        {"incoming", CarState::Incoming, false, false},
        {"renting", CarState::Renting, false, false},
        {"ready is never the car's own", CarState::Ready, false, false},
        {"outgoing", CarState::Outgoing, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so the tap sound count, the carsRented counter and the vault
        // carry nothing over.
        TestWorld tw;
        Sounds sounds(tw, "car_click");
        Road road = Drive(tw);
        Car& car = *road.rental.car;
        ReservationSpotVehicle& lot = *road.station.spots.front();
        if (c.vaultFull) {
            road.station.station->IncreaseMoney();
            ASSERT_TRUE(road.station.station->IsVaultMaxed());
        }
        // Read after the vault may have been filled, so a refused tap is compared with the full
        // amount and not with zero.
        const float before = road.station.vault->GetTotalMoneyValue();
        car.TriggerArrivedAtLot();
        // Forces the state under test on a car that is already parked, so all six cases differ
        // only in state and vault and not in whether the car was moving.
        car.UpdateCarState(c.state);
        car.OnClick();
        EXPECT_EQ(sounds.Plays(), 1U) << "\"car_click\" on every tap";
        EXPECT_EQ(tw->counters().Get("carsRented"), c.sentOff ? 1 : 0);
        if (c.sentOff) {
            EXPECT_EQ(car.currentCarState, CarState::Outgoing);
            // The vault was empty in the one case that gets here, so its total equals a single
            // payment.
            EXPECT_FLOAT_EQ(road.station.vault->GetTotalMoneyValue(), road.station.station->currentProfit());
            EXPECT_EQ(lot.currentState, ReservationSpotState::Available) << "the lot is free at once";
            EXPECT_EQ(road.rental.follower->path(), lot.outgoingSpline.Get());
        } else {
            EXPECT_EQ(car.currentCarState, c.state);
            EXPECT_EQ(road.station.vault->GetTotalMoneyValue(), before);
            EXPECT_EQ(lot.currentState, ReservationSpotState::Busy);
            EXPECT_FALSE(road.rental.follower->follow()) << "it stays parked";
        }
    }
}

// Backing out: the speed kept at the lot ramps to cruising speed in reverse within a second.
TEST(Car, ASentOffCarBacksOutOfItsLot) {
    TestWorld tw;
    Road road = Drive(tw);
    Car& car = *road.rental.car;
    car.TriggerArrivedAtLot();
    car.UpdateCarState(CarState::Waiting);
    car.OnClick();
    EXPECT_EQ(car.directionMultiplier, -1.0F);
    // Slightly longer than the one-second ramp, so the speed has reached its end value. The
    // negative sign of that value is what makes the follower run backwards.
    tw.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(road.rental.follower->speed(), -kCruisingSpeed);
    EXPECT_TRUE(road.rental.follower->follow());
}

} // namespace
