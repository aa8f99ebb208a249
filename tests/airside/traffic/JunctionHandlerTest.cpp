/*
 * Sends a car through a small road network and checks at which nodes it changes roads. SetTarget
 * hands the handler an ordered list; when the car crosses a node that joins the first target, the
 * follower moves onto that road and the entry is removed. Other nodes leave both road and list as
 * they are. Positions follow from 5 units a second and the node coordinates, so a changed fixture
 * scene also changes the expected numbers.
 */
#include "airside/traffic/JunctionHandler.h"
#include "airside/vehicles/Vehicle.h"
#include "engine/core/World.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;

// Main runs along x through a one-path marker at x 5 and the Fork at x 10, where Spur leaves along z;
// Spur meets Branch at SpurFork (10, 0, 10). The car starts at the origin on Main at 5 units a second.
struct Network {
    TestWorld tw{testsupport::FixtureOptions("traffic")};
    // EXPECT is used because a constructor cannot contain a fatal ASSERT; a failed load is
    // recorded, but the test goes on.
    Network() { EXPECT_TRUE(tw.LoadScene("Junctions")); }
};

engine::SplinePath* Road(TestWorld& tw, const std::string& name) {
    return tw->Find("Roads/" + name)->GetComponent<engine::SplinePath>();
}

JunctionTarget Target(TestWorld& tw, const std::string& road, bool toggleDirection = false) {
    JunctionTarget target;
    target.splinePath = Road(tw, road);
    target.ToggleDirection = toggleDirection;
    return target;
}

// Holds references into the loaded scene, so it must not outlive the world it was taken from.
struct Car {
    engine::SplineFollower& follower;
    JunctionHandler& handler;
    Vehicle& vehicle;
};

Car TheCar(TestWorld& tw) {
    engine::SceneObject& car = *tw->Find("Car");
    return {*car.GetComponent<engine::SplineFollower>(), *car.GetComponent<JunctionHandler>(),
            *car.GetComponent<Vehicle>()};
}

// At 5 units a second the tolerance of 0.1 equals 0.02 seconds of driving, enough for the car
// stopping slightly off the exact time.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.1F);
    EXPECT_NEAR(actual.y, expected.y, 0.1F);
    EXPECT_NEAR(actual.z, expected.z, 0.1F);
}

struct RouteCase {
    const char* name;
    std::vector<const char*> targets;
    double seconds;
    const char* expectedRoad;
    glm::vec3 expectedPosition;
    std::size_t targetsLeft;
};

// The positions are distances along the route. With Spur and Branch, 4.5 seconds give 22.5 units:
// 10 along Main, 10 along Spur and 2.5 on Branch, which ends at (12.5, 0, 10). The last row stops
// at 1.5 seconds, x 7.5, so the car has passed the marker at x 5 but not yet the fork.
const RouteCase kRoutes[] = {
    {"no targets: every node is passed", {}, 3.0, "Main", {15, 0, 0}, 0},
    {"the fork switches onto the target", {"Spur"}, 3.0, "Spur", {10, 0, 5}, 0},
    {"a target this node does not join is kept", {"Branch"}, 3.0, "Main", {15, 0, 0}, 1},
    {"only the first target counts", {"Branch", "Spur"}, 3.0, "Main", {15, 0, 0}, 2},
    {"targets are taken in order", {"Spur", "Branch"}, 4.5, "Branch", {12.5F, 0, 10}, 0},
    {"a one-path node on the target path is no junction", {"Main"}, 1.5, "Main", {7.5F, 0, 0}, 1},
};

TEST(JunctionHandler, FollowsItsTargetsThroughTheNetwork) {
    for (const RouteCase& route : kRoutes) {
        SCOPED_TRACE(route.name);
        // A new scene per route puts the car back at the origin with an empty list.
        Network network;
        TestWorld& tw = network.tw;
        const Car car = TheCar(tw);
        std::vector<JunctionTarget> targets;
        for (const char* road : route.targets) {
            targets.push_back(Target(tw, road));
        }
        car.handler.SetTarget(targets);
        tw.StepSeconds(route.seconds);
        EXPECT_EQ(car.follower.path(), Road(tw, route.expectedRoad));
        ExpectNear(car.follower.transform().position(), route.expectedPosition);
        EXPECT_EQ(car.handler.junctionTargets.size(), route.targetsLeft);
    }
}

// The handler uses up its own copy of the targets, so one list can serve many cars or the same car
// again.
TEST(JunctionHandler, TakingABranchLeavesTheCallersListAlone) {
    Network network;
    TestWorld& tw = network.tw;
    const Car car = TheCar(tw);
    const std::vector<JunctionTarget> spotList{Target(tw, "Spur"), Target(tw, "Branch")};
    car.handler.SetTarget(spotList);
    tw.StepSeconds(3.0);
    ASSERT_EQ(car.handler.junctionTargets.size(), 1U);
    ASSERT_EQ(spotList.size(), 2U);
    EXPECT_EQ(spotList[0].splinePath.Get(), Road(tw, "Spur"));

    // One target is still left from the first run; appending would give three entries with Branch
    // in front, replacing gives two that start with Spur.
    car.handler.SetTarget(spotList);
    ASSERT_NE(car.handler.GetNextPath(), nullptr);
    EXPECT_EQ(car.handler.GetNextPath()->splinePath.Get(), Road(tw, "Spur")) << "replaced, not appended";
    EXPECT_EQ(car.handler.junctionTargets.size(), 2U);
}

// The fork at x 10 is reached after 2 seconds, so the checks at 1.9 and 2.1 seconds enclose the
// switch. The multiplier flips at once while the speed ramps towards -5. Driving backwards, the
// car meets the fork again, and as the target is used up it does not flip a second time.
TEST(JunctionHandler, ToggleDirectionReversesTheVehicleOnceAtTheSwitch) {
    Network network;
    TestWorld& tw = network.tw;
    const Car car = TheCar(tw);
    car.handler.SetTarget({Target(tw, "Spur", true)});
    tw.StepSeconds(1.9);
    EXPECT_EQ(car.vehicle.directionMultiplier, 1.0F) << "not before the fork";
    tw.StepSeconds(0.2);
    EXPECT_EQ(car.follower.path(), Road(tw, "Spur"));
    EXPECT_EQ(car.vehicle.directionMultiplier, -1.0F);
    EXPECT_GT(car.follower.speed(), -5.0F) << "the turn is a ramp, not a jump";
    tw.StepSeconds(3.0);
    EXPECT_EQ(car.vehicle.directionMultiplier, -1.0F)
        << "reversed once: crossing the fork again does nothing";
    EXPECT_FLOAT_EQ(car.follower.speed(), -5.0F);
}

TEST(JunctionHandler, ADisabledHandlerIgnoresNodes) {
    Network network;
    TestWorld& tw = network.tw;
    const Car car = TheCar(tw);
    car.handler.SetTarget({Target(tw, "Spur")});
    car.handler.SetEnabled(false);
    tw.StepSeconds(3.0);
    EXPECT_EQ(car.follower.path(), Road(tw, "Main"));

    car.handler.SetEnabled(true);
    // Back to the start of Main, because the fork was passed while the handler was disabled. The
    // target is not set again: ignoring nodes must also leave the list untouched.
    car.follower.SetPercent(0.0);
    tw.StepSeconds(3.0);
    EXPECT_EQ(car.follower.path(), Road(tw, "Spur")) << "listening again once enabled";
}

} // namespace
