/*
 * Exercises a curbside station that spawns cars on a road, holds one at the curb for a traveller
 * or for its waiting time, drops passengers and sends it on. Curb builds the station, and the
 * tests mostly call the arrival and end handlers themselves instead of waiting for a car to drive
 * there. The station's shared state is its list of spawned cars, the spawn timer and currentCar,
 * the car now at the curb. Most checks read these together with the follower's speed and enabled
 * flag as time advances.
 */
#include "airside/traffic/CarStation.h"
#include "airside/service/AirportCar.h"
#include "airside/vehicles/VehicleSO.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "framework/data/SaveData.h"
#include "terminal/people/Customer.h"
#include "terminal/people/Passenger.h"
#include "terminal/people/PassengerSpawner.h"
#include "tests/airside/traffic/TrafficTestSupport.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;

// Loads the game's content directory, because the tests look up real car models by asset name.
TestWorld ContentWorld() {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::ContentDir();
    return TestWorld(options);
}

// A station on a straight 40-unit road with the game's taxi model, three drop-off points and a
// passenger spawner with room for everyone.
struct Curb {
    CarStation* station = nullptr;
    PassengerSpawner* passengers = nullptr;

    // Everything is wired before the first step, since the station spawns and unlocks models on
    // its first frame.
    Curb(TestWorld& tw, float interval, bool locked = false) {
        engine::SceneObject& hidden = tw->CreateObject("PassengerTemplate");
        // The template stays inactive so that it does not take part in the scene as a passenger
        // itself.
        hidden.SetActive(false);
        passengers = PassengerSpawner::Instance();
        passengers->passengerTemplate = hidden.AddComponent<Passenger>();
        passengers->maxPassengers = 1000;
        engine::SplinePath& road = traffictest::MakeRoad(tw.world(), "Road", {0, 0, 0}, {40, 0, 0});
        station = tw->CreateObject("Station").AddComponent<CarStation>();
        station->spline = &road;
        // Equal ends make the random interval exact, so tests can compute when the next car is
        // due. A large value such as 100 means no second car appears while a test runs.
        station->carSpawnInterval = {interval, interval};
        station->isLocked = locked;
        VehicleSO* taxi = tw->assets().Find<VehicleSO>("model-car-taxi");
        station->vehicleSOs = {taxi};
        // Listed twice on purpose: vehicleSOs are the models the station may use,
        // initialVehicleSOs the ones it unlocks on its first frame. Without the second list
        // nothing could spawn.
        station->initialVehicleSOs = {taxi};
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& point = tw->CreateObject("DropOff" + std::to_string(i));
            // The points differ in x and share z = 2, off the road at z = 0, so z alone tells
            // whether a passenger came out at one of them.
            point.transform().SetPosition({static_cast<float>(i), 0.0F, 2.0F});
            station->passengerSpawnPoints.emplace_back(point);
        }
    }

    // Looks the car up by its present place in the list. The list shrinks when a car ends, so keep
    // the returned reference instead of asking again by index after a removal.
    engine::SceneObject& Car(std::size_t index) const { return *station->spawnedCars.at(index).Get(); }
    engine::SplineFollower& Follower(std::size_t index) const {
        return *Car(index).GetComponent<engine::SplineFollower>();
    }
    int Passengers() const { return static_cast<int>(passengers->passengers.size()); }
    // The first car, spawned on the first frame, arrives at the curb.
    engine::SplineFollower& FirstCarAtTheCurb(TestWorld& tw) const {
        tw.Step();
        station->OnCarArrived(Car(0));
        return Follower(0);
    }
};

// A bare customer with no graph: it never walks to the car, so a test has to report its arrival or
// destroy it.
Customer& Traveller(TestWorld& tw) {
    return *tw->CreateObject("Traveller").AddComponent<Customer>();
}

// Demands the exact cruise speed, so a car still speeding up does not count as driving. Tests wait
// out the ramp before asking.
bool Driving(const engine::SplineFollower& follower) {
    return follower.enabled() && follower.speed() == CarStation::kCruiseSpeed;
}

TEST(CarStation, OnItsFirstFrameItUnlocksItsInitialModelsAndSpawnsACarOnThePath) {
    TestWorld tw = ContentWorld();
    Curb curb(tw, 100.0F);
    tw.Step();
    EXPECT_TRUE(SaveData::IsVehicleUnlocked("car_taxi"));
    ASSERT_EQ(curb.station->spawnedCars.size(), 1U);
    EXPECT_EQ(curb.Follower(0).path(), curb.station->spline.Get());
    EXPECT_NE(curb.Car(0).GetComponent<AirportCar>(), nullptr);
    EXPECT_EQ(curb.station->passengerSpawner.Get(), curb.passengers) << "its singleton, on the first frame";
    // The spawn drew a fresh 100 s and the same frame then took one frame step off it.
    EXPECT_FLOAT_EQ(curb.station->spawnTimer, 100.0F - static_cast<float>(TestWorld::kFrameStep))
        << "drawn anew by the spawn";
}

// The 0.5 s timer runs out during the 2 s of being locked and is not drawn again, so the station
// owes a car and delivers it on the first frame after unlocking.
TEST(CarStation, ALockedStationSpawnsNothingUntilUnlockedThenAtOnceAsItsTimerRanOut) {
    TestWorld tw = ContentWorld();
    Curb curb(tw, 0.5F, true);
    int unlocked = 0;
    curb.station->OnUnlocked.AddListener(engine::Listener<>::Function([&unlocked] { ++unlocked; }));
    tw.StepSeconds(2.0);
    EXPECT_TRUE(curb.station->spawnedCars.empty());
    EXPECT_LT(curb.station->spawnTimer, 0.0F) << "the timer keeps running";
    curb.station->UnlockStation();
    EXPECT_EQ(unlocked, 1);
    tw.Step();
    EXPECT_EQ(curb.station->spawnedCars.size(), 1U) << "the first frame at or below zero retries";
}

// A spawn that fails for want of a model does use up its turn: the timer goes back to 4 s and is
// just under that after one frame. A locked or full station behaves differently and leaves its
// timer below zero.
TEST(CarStation, WithoutAnUnlockedModelSpawnIsNothingButTheTimerIsDrawnAgain) {
    TestWorld tw = ContentWorld();
    Curb curb(tw, 4.0F);
    curb.station->initialVehicleSOs.clear();
    curb.station->vehicleSOs = {tw->assets().Find<VehicleSO>("model-car-van")};
    tw.Step();
    EXPECT_TRUE(curb.station->spawnedCars.empty());
    EXPECT_GT(curb.station->spawnTimer, 3.9F);
    // Models are addressed here by asset name, while the saved progress uses the model's own id,
    // "car_van".
    curb.station->UnlockVehicle("model-car-van");
    EXPECT_TRUE(SaveData::IsVehicleUnlocked("car_van"));
    curb.station->Spawn();
    EXPECT_EQ(curb.station->spawnedCars.size(), 1U);
    curb.station->IncreaseVehicleLevel("model-car-van");
    EXPECT_EQ(SaveData::GetVehicleLevel("car_van"), 1);

    engine::LogCapture log;
    curb.station->UnlockVehicle("model-car-rocket");
    EXPECT_TRUE(log.Contains("knows no car model 'model-car-rocket'"));
}

// The first car comes on the first frame and the second after 0.5 s, so two are there at 0.6 s.
// The timer then falls below zero with no redraw while the station is full, which is why a removal
// is answered on the next frame.
TEST(CarStation, AFullStationSpawnsTheReplacementOnTheFrameAfterARemoval) {
    TestWorld tw = ContentWorld();
    Curb curb(tw, 0.5F);
    curb.station->maxSpawnedCarCount = 2;
    tw.StepSeconds(0.6);
    ASSERT_EQ(curb.station->spawnedCars.size(), 2U);
    tw.StepSeconds(1.0);
    EXPECT_EQ(curb.station->spawnedCars.size(), 2U) << "full";
    EXPECT_LT(curb.station->spawnTimer, 0.0F) << "its timer ran on below zero";

    curb.station->OnCarEnded(curb.Car(0));
    EXPECT_EQ(curb.station->spawnedCars.size(), 1U) << "removed from the list at once";
    tw.Step();
    EXPECT_EQ(curb.station->spawnedCars.size(), 2U) << "the replacement came on the next frame";
}

TEST(CarStation, TheEndTriggerShrinksTheCarAwayAndDestroysIt) {
    TestWorld tw = ContentWorld();
    Curb curb(tw, 100.0F);
    tw.Step();
    // Held as a Ref, which turns false once the object is destroyed; a plain reference could not
    // be checked at the end.
    const engine::Ref<engine::SceneObject> car(curb.Car(0));
    curb.station->OnCarEnded(car);
    // Halfway through the 0.2 s shrink. The car has left the station's list already but still
    // exists in the scene.
    tw.StepSeconds(0.1);
    ASSERT_TRUE(car);
    EXPECT_GT(car->transform().localScale().x, 0.0F);
    EXPECT_LT(car->transform().localScale().x, 1.0F) << "shrinking";
    tw.StepSeconds(0.2);
    EXPECT_FALSE(car) << "destroyed after the 0.2 s shrink";
}

TEST(CarStation, ToggleFollowRampsTheCurbCarAndSwitchesItsFollowerComponent) {
    TestWorld tw = ContentWorld();
    Curb curb(tw, 100.0F);
    tw.Step();
    engine::SplineFollower& follower = curb.Follower(0);
    // Set directly rather than through an arrival, so no waiting routine interferes with the ramp
    // being measured.
    curb.station->currentCar = follower;
    curb.station->ToggleFollow(false, 0.5F);
    tw.StepSeconds(0.25);
    EXPECT_GT(follower.speed(), 0.0F) << "a ramp, not a jump";
    EXPECT_LT(follower.speed(), CarStation::kCruiseSpeed);
    EXPECT_TRUE(follower.enabled());
    // 0.55 s in total, just past the 0.5 s ramp. The component goes off only at the end; switched
    // off earlier, it would freeze the car before the slowing was done.
    tw.StepSeconds(0.3);
    EXPECT_EQ(follower.speed(), 0.0F);
    EXPECT_FALSE(follower.enabled()) << "stopped by switching the component off";
    EXPECT_TRUE(follower.follow()) << "its follow flag is left alone";

    curb.station->ToggleFollow(true, 0.5F);
    tw.Step();
    // On the way up the order is reversed: a disabled follower would not move, so it has to be
    // enabled before the speed rises.
    EXPECT_TRUE(follower.enabled()) << "on as the ramp starts";
    tw.StepSeconds(0.5);
    EXPECT_TRUE(Driving(follower));
}

TEST(CarStation, ACarAtTheCurbWithNobodyAssignedLeavesAfterItsWaitingTime) {
    TestWorld tw = ContentWorld();
    Curb curb(tw, 100.0F);
    engine::SplineFollower& follower = curb.FirstCarAtTheCurb(tw);
    EXPECT_EQ(curb.station->currentCar.Get(), &follower);
    EXPECT_TRUE(curb.station->readyForGettingPassenger);
    EXPECT_EQ(tw->counters().Get("curbCars"), 1);
    tw.StepSeconds(2.9);
    EXPECT_FALSE(follower.enabled()) << "waiting at the curb";
    tw.StepSeconds(0.7);
    EXPECT_TRUE(Driving(follower));
    EXPECT_FALSE(curb.station->currentCar);
    EXPECT_FALSE(curb.station->readyForGettingPassenger);
}

// An assigned traveller suspends the time limit. The station stops offering the car to others at
// once, but keeps it as currentCar until the traveller reports in.
TEST(CarStation, ACarWaitsPastItsWaitingTimeForItsAssignedTravellerAndLeavesWhenItGetsIn) {
    TestWorld tw = ContentWorld();
    Curb curb(tw, 100.0F);
    engine::SplineFollower& follower = curb.FirstCarAtTheCurb(tw);
    Customer& traveller = Traveller(tw);
    curb.station->AssignGetInPassenger(traveller);
    EXPECT_FALSE(curb.station->readyForGettingPassenger) << "taken";
    EXPECT_EQ(traveller.taxiStation.Get(), curb.station);

    // Well beyond the point where an unassigned car would have left.
    tw.StepSeconds(curb.station->waitingTime + 5.0);
    EXPECT_FALSE(follower.enabled()) << "the traveller is still on the way";
    EXPECT_EQ(curb.station->currentCar.Get(), &follower);

    // Taken before the traveller gets in, because getting in destroys it. The traveller reference
    // must not be used after this.
    const engine::Ref<engine::SceneObject> gettingIn(traveller.sceneObject());
    curb.station->GetInPassengerArrived();
    // The curb is released immediately, while the car itself needs a moment to pick up speed.
    EXPECT_FALSE(curb.station->currentCar);
    tw.StepSeconds(0.6);
    EXPECT_TRUE(Driving(follower));
    EXPECT_FALSE(gettingIn) << "shrunk into the car and destroyed";
}

// A traveller that vanishes on its way would otherwise hold the car, and the lane behind it, forever.
TEST(CarStation, ACarWaitingForATravellerWhoIsGoneLeaves) {
    TestWorld tw = ContentWorld();
    Curb curb(tw, 100.0F);
    engine::SplineFollower& follower = curb.FirstCarAtTheCurb(tw);
    Customer& traveller = Traveller(tw);
    curb.station->AssignGetInPassenger(traveller);
    // Past the waiting time, so the missing traveller is now the sole thing that holds the car.
    tw.StepSeconds(curb.station->waitingTime + 1.0);
    ASSERT_FALSE(follower.enabled());
    tw->Destroy(traveller.sceneObject());
    tw.StepSeconds(0.6);
    EXPECT_TRUE(Driving(follower));
    EXPECT_FALSE(curb.station->currentCar);
}

TEST(CarStation, TheTravellerHearsTaxiAtOnceAndAgainAfterAMoment) {
    TestWorld tw = ContentWorld();
    Curb curb(tw, 100.0F);
    curb.FirstCarAtTheCurb(tw);
    Customer& traveller = Traveller(tw);
    curb.station->AssignGetInPassenger(traveller);
    // No graph listens here; what counts is that the repeat reaches a live traveller without error.
    engine::LogCapture log;
    tw.StepSeconds(0.7);
    // The traveller stays alive through the repeat, so an error logged here could not be blamed on
    // a destroyed target.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
    EXPECT_EQ(traveller.taxiStation.Get(), curb.station);
}

// The first car arrives at 0 s and the second at 1.0 s. Its replacement sends the first away, but
// that car's waiting routine was begun earlier and must not act on the newcomer.
TEST(CarStation, ACarArrivingWhileAnotherIsTrackedReplacesItAndBothLeave) {
    TestWorld tw = ContentWorld();
    // Two cars a tenth of a second apart, and a limit of two so that no third joins them.
    Curb curb(tw, 0.1F);
    curb.station->maxSpawnedCarCount = 2;
    tw.StepSeconds(0.2);
    ASSERT_EQ(curb.station->spawnedCars.size(), 2U);
    engine::SplineFollower& first = curb.Follower(0);
    engine::SplineFollower& second = curb.Follower(1);
    curb.station->OnCarArrived(curb.Car(0));
    tw.StepSeconds(1.0);
    curb.station->OnCarArrived(curb.Car(1));
    EXPECT_EQ(curb.station->currentCar.Get(), &second);
    tw.StepSeconds(0.6);
    EXPECT_TRUE(Driving(first)) << "the replaced car is sent on";
    EXPECT_FALSE(second.enabled()) << "the new curb car stopped";
    // Now 3.6 s after the first arrival, when the first car would have left by itself, but 2.6 s
    // after the second. One more second gives the second car its own 3.6 s.
    tw.StepSeconds(2.0);
    EXPECT_FALSE(second.enabled()) << "the first car's waiting time does not send the new one off";
    EXPECT_EQ(curb.station->currentCar.Get(), &second);
    tw.StepSeconds(1.0);
    EXPECT_TRUE(Driving(second));
}

// A full terminal must not hold up the road: the car goes through its normal stop, and 4 s is
// enough for it to be under way again.
TEST(CarStation, NoRoomForPassengersMeansTheCarStopsAndLeavesWithoutDroppingAnyone) {
    TestWorld tw = ContentWorld();
    Curb curb(tw, 100.0F);
    curb.passengers->maxPassengers = 0;
    curb.FirstCarAtTheCurb(tw);
    tw.StepSeconds(4.0);
    EXPECT_EQ(curb.Passengers(), 0);
    EXPECT_TRUE(Driving(curb.Follower(0)));
}

TEST(CarStation, TheDroppedPassengersComeOneEveryFifthOfASecondAtTheDropOffPoints) {
    TestWorld tw = ContentWorld();
    Curb curb(tw, 100.0F);
    tw.Step();
    // Started directly, with no car at the curb, so the passengers counted come from this routine
    // alone. The step before it is needed because the station finds its passenger spawner on its
    // first frame.
    curb.station->StartRoutine(curb.station->SpawnPassengers({3.0F, 3.0F}));
    // Passengers are due at 0, 0.2 and 0.4 s. The checks at 0.1, 0.3 and 0.5 s fall midway
    // between, clear of frame rounding.
    tw.StepSeconds(0.1);
    EXPECT_EQ(curb.Passengers(), 1);
    tw.StepSeconds(0.2);
    EXPECT_EQ(curb.Passengers(), 2);
    tw.StepSeconds(0.2);
    EXPECT_EQ(curb.Passengers(), 3) << "an exact draw of 3";
    tw.StepSeconds(1.0);
    EXPECT_EQ(curb.Passengers(), 3);
    for (const auto& passenger : curb.passengers->passengers) {
        const glm::vec3 at = passenger->transform().position();
        EXPECT_FLOAT_EQ(at.z, 2.0F) << "at a drop-off point";
    }
}

// The count is a float drawn from the range and cut to a whole number: (1, 3) gives one or two,
// three only when the draw is exactly 3.
TEST(CarStation, TheDropOffCountIsTheRangesFloatDrawCutToAWholeNumber) {
    struct Case {
        glm::vec2 range;
        std::vector<int> counts;
    };
    // Cutting drops the fraction: a draw of 1.7 from (1, 3) gives 1 and 2.4 gives 2, so the upper
    // end practically never appears. Any draw from (0, 0.5) gives none.
    const Case cases[] = {
        {{1.0F, 3.0F}, {1, 2}}, {{2.0F, 4.0F}, {2, 3}}, {{3.0F, 3.0F}, {3}}, {{0.0F, 0.5F}, {0}}};
    for (const Case& c : cases) {
        TestWorld tw = ContentWorld();
        // 300 runs of 0.9 s last 270 s, so an interval of 1000 s keeps further cars out of the
        // count.
        Curb curb(tw, 1000.0F);
        tw.Step();
        std::map<int, int> seen;
        constexpr int kRuns = 300;
        for (int run = 0; run < kRuns; ++run) {
            const int before = curb.Passengers();
            curb.station->StartRoutine(curb.station->SpawnPassengers(c.range));
            // Long enough for three passengers, the last of whom comes at 0.4 s, so one run does
            // not spill into the next. Even 300 runs of three stay within the limit of 1000
            // passengers.
            tw.StepSeconds(0.9);
            ++seen[curb.Passengers() - before];
        }
        std::vector<int> counts;
        for (const auto& [count, runs] : seen) {
            counts.push_back(count);
            // With two possible counts the limit is 300 / 4 / 2 = 37 runs where about 150 are
            // expected; with one it is 75 of 300. Loose enough for chance, yet it catches a value
            // that turns up only rarely.
            EXPECT_GT(runs, kRuns / 4 / static_cast<int>(c.counts.size()))
                << "range (" << c.range.x << ", " << c.range.y << "): " << count << " drawn about evenly";
        }
        // The map keeps its keys sorted, so the counts seen come out ascending and can be compared
        // with the list directly. A value outside the expected ones fails here.
        EXPECT_EQ(counts, c.counts) << "range (" << c.range.x << ", " << c.range.y << ")";
    }
}

// Thirty draws from three points make a stray result likely to show. An empty list must give null
// rather than an index into nothing.
TEST(CarStation, GetRandomSpawnPointIsOneOfItsPointsOrNoneWithoutPoints) {
    TestWorld tw = ContentWorld();
    Curb curb(tw, 100.0F);
    std::vector<const engine::SceneObject*> points;
    for (const auto& point : curb.station->passengerSpawnPoints) {
        points.push_back(point.Get());
    }
    for (int i = 0; i < 30; ++i) {
        EXPECT_NE(std::find(points.begin(), points.end(), curb.station->GetRandomSpawnPoint()), points.end());
    }
    curb.station->passengerSpawnPoints.clear();
    EXPECT_EQ(curb.station->GetRandomSpawnPoint(), nullptr);
}

} // namespace
