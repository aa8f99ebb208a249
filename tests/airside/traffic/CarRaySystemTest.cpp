/*
 * Runs a car with a look-ahead volume towards obstacles and checks when it halts, when it drives
 * on and which objects count. Entering objects are collected in inAreaObject; the first one starts
 * a ramp down to zero and schedules KillRequest, which lets the car go after fifteen seconds of
 * game time even if it is still blocked. An empty volume releases the car earlier and cancels that
 * request. The tests step a simulated world, so the times they compare are game seconds.
 */
#include "airside/traffic/CarRaySystem.h"
#include "engine/core/World.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "tests/airside/traffic/TrafficTestSupport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;
using traffictest::AddLookAhead;
using traffictest::MakeCar;
using traffictest::MakeObstacle;
using traffictest::MakeRoad;

constexpr float kCruise = 5.0F;

// A car driving +x from the origin at 5 units a second towards an obstacle at x 20: its volume reaches
// the obstacle when the car is at x 15, three seconds in.
struct Approach {
    // Members are initialised in the order of declaration, and each of the three references is
    // built from a member above it, so this order has to stay.
    TestWorld tw;
    engine::SplinePath& road = MakeRoad(tw.world(), "Road", {0, 0, 0}, {100, 0, 0});
    engine::SplineFollower& car = MakeCar(tw.world(), "Car", road, 0.0, kCruise);
    CarRaySystem& lookAhead = AddLookAhead<CarRaySystem>(car);

    // Steps until the volume holds something; the game time it happened.
    double DriveUntilBlocked(double limitSeconds = 10.0) {
        // The limit is measured from the start of the world, not from the call. When nothing ever
        // enters, the loop ends there and the returned time is about the limit, which a caller can
        // tell from a real contact at about 3 seconds.
        while (lookAhead.inAreaObject.empty() && tw->time().time() < limitSeconds) {
            tw.Step();
        }
        return tw->time().time();
    }
};

TEST(CarRaySystem, TakesTheSpeedToRestoreFromItsVehicleOnTheFirstFrame) {
    Approach road;
    // One frame is needed because the follower and its speed are picked up then, not when the
    // component is added.
    road.tw.Step();
    EXPECT_EQ(road.lookAhead.splineFollower.Get(), &road.car) << "the follower among its ancestors";
    EXPECT_EQ(road.lookAhead.speed, kCruise);
}

// Follows one halt through its whole course, timed from the contact at about 3 seconds: still
// slowing at 0.25, standing at 0.55, still held at 14.95, following again at 15.05 and back at
// full speed half a second later.
TEST(CarRaySystem, RampsToAHaltBehindACarAndIsReleasedAfterFifteenSeconds) {
    Approach road;
    MakeObstacle(road.tw.world(), "Parked", {20, 0, 0});
    const double blocked = road.DriveUntilBlocked();
    ASSERT_NEAR(blocked, 3.0, 0.05);
    EXPECT_TRUE(road.lookAhead.IsInvoking("KillRequest"));

    road.tw.StepSeconds(0.25);
    EXPECT_GT(road.car.speed(), 0.0F) << "a ramp, not a jump";
    EXPECT_LT(road.car.speed(), kCruise);
    road.tw.StepSeconds(0.3);
    EXPECT_EQ(road.car.speed(), 0.0F);
    EXPECT_FALSE(road.car.follow());
    const glm::vec3 stoppedAt = road.car.transform().position();
    // 19.5 - 4.5 = 15 is where the volume first touches the obstacle, and 2 units are allowed for
    // the ramp, so the car must stand before x 17.
    EXPECT_LT(stoppedAt.x, 19.5F - 4.5F + 2.0F) << "well short of the parked car";

    // Subtracting the current time turns a point on the clock into a duration; about 14.4 seconds
    // are left after the two steps above.
    road.tw.StepSeconds(blocked + 14.95 - road.tw->time().time());
    EXPECT_EQ(road.car.speed(), 0.0F);
    EXPECT_EQ(road.car.transform().position(), stoppedAt);

    road.tw.StepSeconds(0.1);
    EXPECT_TRUE(road.car.follow()) << "released regardless of the car still in the volume";
    road.tw.StepSeconds(0.5);
    EXPECT_EQ(road.car.speed(), kCruise);
    EXPECT_GT(road.car.transform().position().x, stoppedAt.x);
    EXPECT_EQ(road.lookAhead.inAreaObject.size(), 1U) << "the release does not forget the car";
}

// At double speed a frame advances the game by 1/30 second, so 15 game seconds take 450 frames.
// The checks lie three frames to either side: 447 frames make 14.9 seconds and the car is held,
// 453 make 15.1 and it is released.
TEST(CarRaySystem, TheReleaseWaitsFifteenSecondsOfGameTime) {
    Approach road;
    road.tw->time().SetTimeScale(2.0F);
    MakeObstacle(road.tw.world(), "Parked", {20, 0, 0});
    road.DriveUntilBlocked();
    constexpr int kRealFramesPerGameSecond = 30;
    road.tw.Step(15 * kRealFramesPerGameSecond - 3);
    EXPECT_FALSE(road.car.follow());
    road.tw.Step(6);
    EXPECT_TRUE(road.car.follow()) << "released after 7.5 real seconds at double speed";
}

struct TagCase {
    const char* tag;
    bool stops;
};

TEST(CarRaySystem, StopsOnlyForCarsAndAirportCars) {
    // RentCar shows that containing the word Car is not enough; the tag has to be one of the two
    // accepted ones.
    const TagCase cases[] = {{"Car", true}, {"AirportCar", true}, {"RentCar", false}, {"Untagged", false}};
    for (const TagCase& tagCase : cases) {
        SCOPED_TRACE(tagCase.tag);
        Approach road;
        MakeObstacle(road.tw.world(), "Thing", {20, 0, 0}, tagCase.tag);
        // Contact comes at 3 seconds, which leaves a full second for the ramp to finish.
        road.tw.StepSeconds(4.0);
        EXPECT_EQ(road.lookAhead.inAreaObject.size(), tagCase.stops ? 1U : 0U);
        EXPECT_EQ(road.car.speed(), tagCase.stops ? 0.0F : kCruise);
    }
}

// No obstacle is placed, so an entry in the list could only come from the car itself, whose body
// moves along with the volume.
TEST(CarRaySystem, IgnoresItsOwnVehiclesBody) {
    Approach road;
    road.tw.StepSeconds(1.0);
    EXPECT_TRUE(road.lookAhead.inAreaObject.empty());
    EXPECT_EQ(road.car.speed(), kCruise);
}

TEST(CarRaySystem, DrivesOnAsSoonAsTheCarAheadLeaves) {
    Approach road;
    engine::SceneObject& parked = MakeObstacle(road.tw.world(), "Parked", {20, 0, 0});
    road.DriveUntilBlocked();
    road.tw.StepSeconds(2.0);
    ASSERT_EQ(road.car.speed(), 0.0F);

    // Moved aside by 30 units, clear of the volume, without destroying it: this tests the ordinary
    // exit.
    parked.transform().SetPosition({20, 0, 30});
    road.tw.Step(2);
    EXPECT_TRUE(road.lookAhead.inAreaObject.empty());
    // A request left pending would still fire about 13 seconds later, in the middle of normal
    // driving.
    EXPECT_FALSE(road.lookAhead.IsInvoking("KillRequest")) << "going cancels the pending release";
    road.tw.StepSeconds(0.5);
    EXPECT_EQ(road.car.speed(), kCruise);
    EXPECT_TRUE(road.car.follow());
}

// Destroying an object has to remove its entry just as leaving does. The car may go only when the
// list is empty, so the first removal changes nothing about the halt and the second one ends it.
TEST(CarRaySystem, ACarDestroyedInsideIsForgottenAndTheOthersStillBlock) {
    Approach road;
    engine::SceneObject& first = MakeObstacle(road.tw.world(), "First", {20, 0, 0});
    engine::SceneObject& second = MakeObstacle(road.tw.world(), "Second", {20.5F, 0, 0});
    road.DriveUntilBlocked();
    road.tw.StepSeconds(1.0);
    ASSERT_EQ(road.lookAhead.inAreaObject.size(), 2U);

    road.tw->Destroy(first);
    road.tw.StepSeconds(1.0);
    EXPECT_EQ(road.lookAhead.inAreaObject.size(), 1U);
    EXPECT_EQ(road.car.speed(), 0.0F) << "the second car still blocks";

    road.tw->Destroy(second);
    road.tw.StepSeconds(0.6);
    EXPECT_TRUE(road.lookAhead.inAreaObject.empty());
    EXPECT_EQ(road.car.speed(), kCruise);
}

TEST(CarRaySystem, AnEntryWhoseCarIsGoneIsDroppedAtTheNextExit) {
    Approach road;
    engine::SceneObject& parked = MakeObstacle(road.tw.world(), "Parked", {20, 0, 0});
    road.DriveUntilBlocked();
    engine::SceneObject& ghost = road.tw->CreateObject("Ghost");
    // Put into the list by hand, without a collider entering, so no exit will ever be reported for
    // it; after its destruction the entry refers to nothing but still counts.
    road.lookAhead.inAreaObject.emplace_back(ghost);
    road.tw->Destroy(ghost);
    road.tw.StepSeconds(1.0);
    ASSERT_EQ(road.lookAhead.inAreaObject.size(), 2U) << "nothing told the volume yet";

    parked.transform().SetPosition({20, 0, 30});
    road.tw.StepSeconds(0.6);
    // The exit of the parked car clears both entries. If the dead one stayed, the list would never
    // become empty and the car would not drive on by itself.
    EXPECT_TRUE(road.lookAhead.inAreaObject.empty());
    EXPECT_EQ(road.car.speed(), kCruise);
}

// The cars start 40 units apart and drive towards each other, and each one blocks the other.
// Neither volume can empty while both stand, so only the timed release ends the deadlock.
TEST(CarRaySystem, TwoCarsInEachOthersVolumesBothStopAndAreBothReleased) {
    TestWorld tw;
    engine::SplinePath& east = MakeRoad(tw.world(), "East", {0, 0, 0}, {100, 0, 0});
    engine::SplinePath& west = MakeRoad(tw.world(), "West", {40, 0, 0}, {-60, 0, 0});
    engine::SplineFollower& a = MakeCar(tw.world(), "A", east, 0.0, kCruise);
    engine::SplineFollower& b = MakeCar(tw.world(), "B", west, 0.0, kCruise);
    CarRaySystem& aLooks = AddLookAhead<CarRaySystem>(a);
    CarRaySystem& bLooks = AddLookAhead<CarRaySystem>(b);
    tw.StepSeconds(5.0);
    ASSERT_EQ(aLooks.inAreaObject.size(), 1U);
    ASSERT_EQ(bLooks.inAreaObject.size(), 1U);
    EXPECT_EQ(a.speed(), 0.0F);
    EXPECT_EQ(b.speed(), 0.0F);

    tw.StepSeconds(15.0);
    EXPECT_EQ(a.speed(), kCruise);
    EXPECT_EQ(b.speed(), kCruise);
}

// The flag is checked when the request runs: 20 seconds pass without a release, and calling
// KillRequest directly has no effect either. Such a car waits until its volume is empty or
// something else lets it go.
TEST(CarRaySystem, WithoutRunInvokeTheReleaseDoesNothing) {
    Approach road;
    road.lookAhead.runInvoke = false;
    MakeObstacle(road.tw.world(), "Parked", {20, 0, 0});
    road.DriveUntilBlocked();
    road.tw.StepSeconds(20.0);
    EXPECT_EQ(road.car.speed(), 0.0F);
    road.lookAhead.KillRequest();
    road.tw.StepSeconds(1.0);
    EXPECT_EQ(road.car.speed(), 0.0F);
}

struct SignCase {
    float currentSpeed;
    float restored;
};

// The restored speed keeps its size of 5 and takes only its sign from the current speed, so a
// reversing car goes on in reverse: -3 becomes -5. Zero counts as forward.
TEST(CarRaySystem, GoingTakesTheSignOfTheCurrentSpeed) {
    const SignCase cases[] = {{-3.0F, -kCruise}, {0.0F, kCruise}, {2.0F, kCruise}};
    for (const SignCase& sign : cases) {
        SCOPED_TRACE(sign.currentSpeed);
        Approach road;
        // The step lets the look-ahead record the cruising speed first; otherwise it would take
        // the value set on the next line as the speed to restore.
        road.tw.Step();
        road.car.SetSpeed(sign.currentSpeed);
        road.lookAhead.ToggleFollow(true, 0.5F);
        road.tw.StepSeconds(0.6);
        EXPECT_EQ(road.car.speed(), sign.restored);
    }
}

} // namespace
