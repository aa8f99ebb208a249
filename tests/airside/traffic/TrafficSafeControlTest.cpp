/*
 * Checks how a guarded merge zone holds a car or lets it pass, and how a station gives several
 * such zones their turns. A car asks through ExitRequest, either from a spline trigger or by a
 * direct call; the guard then lets it go at passing speed or ramps it to a stop, depending on what
 * stands in its box. Guards that share a StationTrafficOrder queue up there, and the head keeps
 * its place for a while after its car was let go. The tests step a simulated world and choose
 * their times just before and just after each expected change.
 */
#include "airside/traffic/TrafficSafeControl.h"
#include "airside/traffic/StationTrafficOrder.h"
#include "airside/vehicles/Vehicle.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/spline/SplineTrigger.h"
#include "tests/airside/traffic/TrafficTestSupport.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

using testsupport::TestWorld;
using traffictest::AddBox;
using traffictest::MakeCar;
using traffictest::MakeRoad;

constexpr float kPassing = TrafficSafeControl::kPassingSpeed;

// The box is a trigger 4 units long in x, so a guard at x 50 covers x 48 to 52. The layer keeps
// raycasts from hitting this invisible volume.
TrafficSafeControl& MakeGuard(engine::World& world, const std::string& name, const glm::vec3& position) {
    engine::SceneObject& zone = world.CreateObject(name);
    zone.transform().SetPosition(position);
    zone.SetLayer(engine::LayerMask::kIgnoreRaycastLayer);
    AddBox(zone, {4.0F, 2.0F, 4.0F}, true);
    return *zone.AddComponent<TrafficSafeControl>();
}

// The spline trigger before the merge that asks the guard to let the car through.
void AskAt(engine::SplinePath& road, double percent, TrafficSafeControl& guard) {
    engine::SplineTrigger ask;
    ask.name = "ask";
    ask.percent = percent;
    ask.receiver = &guard.sceneObject();
    ask.component = "TrafficSafeControl";
    ask.operation = "ExitRequest";
    road.AddTrigger(ask);
}

// A road along x with a guarded zone from x 48 to 52; the waiter starts at x 40 at 5 units a second
// and asks to pass at x 44, 0.8 s in.
struct Merge {
    // Must stay the first member: members are initialised in declaration order, and the references
    // below are made from this world.
    TestWorld tw;
    engine::SplinePath& road = MakeRoad(tw.world(), "Road", {0, 0, 0}, {100, 0, 0});
    TrafficSafeControl& guard = MakeGuard(tw.world(), "Guard", {50, 0, 0});
    engine::SplineFollower& waiter = MakeCar(tw.world(), "Waiter", road, 0.40, 5.0F);

    Merge() { AskAt(road, 0.44, guard); }
    // The road is 100 units long, so percent 0.50 puts the car at x 50, in the middle of the zone.
    // At speed 0 it stays there until a test sets a speed.
    engine::SplineFollower& Park(const std::string& name, double percent) {
        return MakeCar(tw.world(), name, road, percent, 0.0F);
    }
};

TEST(TrafficSafeControl, AClearZoneLetsTheWaiterThroughAtPassingSpeed) {
    Merge merge;
    // The request comes at 0.8 s, so this looks 0.05 s into the ramp: the speed has left 5 but the
    // guard has already dropped its waiter.
    merge.tw.StepSeconds(0.85);
    EXPECT_FALSE(merge.guard.waiter) << "let go and forgotten";
    EXPECT_GT(merge.waiter.speed(), 5.0F);
    merge.tw.StepSeconds(0.5);
    EXPECT_EQ(merge.waiter.speed(), kPassing);
    EXPECT_TRUE(merge.waiter.enabled());
}

TEST(TrafficSafeControl, AnOccupiedZoneHoldsTheWaiterUntilTheZoneClears) {
    Merge merge;
    engine::SplineFollower& parked = merge.Park("Parked", 0.50);
    merge.tw.StepSeconds(0.85);
    ASSERT_EQ(merge.guard.waiter.Get(), &merge.waiter);
    EXPECT_GT(merge.waiter.speed(), 0.0F) << "stopping is a ramp";
    merge.tw.StepSeconds(0.5);
    EXPECT_EQ(merge.waiter.speed(), 0.0F);
    EXPECT_FALSE(merge.waiter.enabled()) << "the guard stops the follower itself";
    const glm::vec3 heldAt = merge.waiter.transform().position();
    merge.tw.StepSeconds(3.0);
    EXPECT_EQ(merge.waiter.transform().position(), heldAt);

    // At 20 units a second the parked car covers 10 units in the next half second, from x 50 to
    // 60, well clear of the zone's edge at 52.
    parked.SetSpeed(20.0F);
    merge.tw.StepSeconds(0.5);
    ASSERT_TRUE(merge.guard.inAreaObject.empty()) << "the parked car has left";
    EXPECT_TRUE(merge.waiter.enabled());
    merge.tw.StepSeconds(0.5);
    EXPECT_EQ(merge.waiter.speed(), kPassing);
    // Letting the waiter go has to cancel the scheduled call too, or it would still fire later.
    EXPECT_FALSE(merge.guard.IsInvoking("KillRequest"));
}

TEST(TrafficSafeControl, ACarSwitchedOffInTheZoneNoLongerHoldsTheWaiter) {
    Merge merge;
    engine::SplineFollower& parked = merge.Park("Parked", 0.50);
    merge.tw.StepSeconds(1.5);
    ASSERT_EQ(merge.waiter.speed(), 0.0F);
    parked.sceneObject().SetActive(false);
    // No step lies between switching the car off and this check, so the guard must drop the car at
    // once rather than on the next physics update.
    EXPECT_TRUE(merge.guard.inAreaObject.empty());
    merge.tw.StepSeconds(0.6);
    EXPECT_EQ(merge.waiter.speed(), kPassing);
}

TEST(TrafficSafeControl, AZoneHoldingOnlyTheWaiterLetsItGoAtOnce) {
    Merge merge;
    // Starting at x 45 with the trigger moved to x 50, the car asks after 1.0 s, when its own body
    // is already inside the box. The guard must not count the asking car as an obstacle.
    merge.waiter.SetPercent(0.45);
    merge.road.SetTriggerPercent(0, 0.50);
    float slowest = merge.waiter.speed();
    for (int frame = 0; frame < 120; ++frame) {
        merge.tw.Step();
        slowest = std::min(slowest, merge.waiter.speed());
    }
    EXPECT_EQ(slowest, 5.0F) << "it never slowed down for itself";
    EXPECT_EQ(merge.waiter.speed(), kPassing);
}

TEST(TrafficSafeControl, TheFifteenSecondReleaseSendsTheWaiterOnForGood) {
    Merge merge;
    engine::SplineFollower& first = merge.Park("First", 0.50);
    merge.Park("Second", 0.51);
    merge.tw.StepSeconds(0.85);
    // This ends at 15.75 s, which is 14.95 s after the request at 0.8 s, so the car is still held.
    // The 0.6 s that follow take it past the release at 15.8 s and through the ramp.
    merge.tw.StepSeconds(14.9);
    ASSERT_EQ(merge.waiter.speed(), 0.0F);
    merge.tw.StepSeconds(0.6);
    EXPECT_EQ(merge.waiter.speed(), kPassing) << "released although the zone is still occupied";
    EXPECT_TRUE(merge.waiter.enabled());

    // First drives out while Second stays at x 51, so the guard sees a car leave a zone that is
    // still occupied. The two seconds of frames would show a renewed stop as a speed below passing
    // speed.
    first.SetSpeed(20.0F);
    float slowest = kPassing;
    for (int frame = 0; frame < 120; ++frame) {
        merge.tw.Step();
        slowest = std::min(slowest, merge.waiter.speed());
    }
    EXPECT_EQ(slowest, kPassing) << "a car leaving the zone later does not stop the released car again";
}

struct DirectionCase {
    const char* name;
    bool hasVehicle;
    float directionMultiplier;
    float expectedSpeed;
};

// A directionMultiplier of -1 turns the passing speed negative, while a car without a Vehicle
// passes forwards. Each case builds its own Merge and runs 1.5 s, leaving 0.7 s after the request
// for the ramp.
TEST(TrafficSafeControl, PassingSpeedFollowsTheVehiclesDirection) {
    const DirectionCase cases[] = {{"no vehicle", false, 1.0F, kPassing},
                                   {"forward vehicle", true, 1.0F, kPassing},
                                   {"reversing vehicle", true, -1.0F, -kPassing}};
    for (const DirectionCase& direction : cases) {
        SCOPED_TRACE(direction.name);
        Merge merge;
        if (direction.hasVehicle) {
            auto* vehicle = merge.waiter.sceneObject().AddComponent<Vehicle>();
            vehicle->splineFollower = &merge.waiter;
            vehicle->directionMultiplier = direction.directionMultiplier;
        }
        merge.tw.StepSeconds(1.5);
        EXPECT_EQ(merge.waiter.speed(), direction.expectedSpeed);
    }
}

// Two guarded points of one station: North on a road at z 0, South on a road at z 20.
struct Station {
    TestWorld tw;
    StationTrafficOrder& order = *tw->CreateObject("Station").AddComponent<StationTrafficOrder>();
    TrafficSafeControl& north = MakeGuard(tw.world(), "North", {50, 0, 0});
    TrafficSafeControl& south = MakeGuard(tw.world(), "South", {50, 0, 20});
    engine::SplinePath& northRoad = MakeRoad(tw.world(), "NorthRoad", {0, 0, 0}, {100, 0, 0});
    engine::SplinePath& southRoad = MakeRoad(tw.world(), "SouthRoad", {0, 0, 20}, {100, 0, 20});
    engine::SplineFollower& northCar = MakeCar(tw.world(), "NorthCar", northRoad, 0.1, 5.0F);
    engine::SplineFollower& southCar = MakeCar(tw.world(), "SouthCar", southRoad, 0.1, 5.0F);

    // Both guards share one order, which makes them take turns. These roads have no ask trigger;
    // the tests call ExitRequest themselves, so the moment of asking does not depend on where a
    // car is.
    Station() {
        north.stationTrafficOrder = &order;
        south.stationTrafficOrder = &order;
    }
    std::size_t Queued() const { return order.trafficSafeControls.size(); }
};

TEST(StationTrafficOrder, TheNextPointWaitsTwoSecondsAfterTheFirstCarWasLetGo) {
    Station station;
    station.tw.Step();
    station.north.ExitRequest(&station.northCar.sceneObject());
    const double letGo = station.tw->time().time();
    station.tw.StepSeconds(0.5);
    station.south.ExitRequest(&station.southCar.sceneObject());
    EXPECT_EQ(station.Queued(), 2U);

    // Steps to an absolute moment, 1.95 s after the first car was let go, whatever has elapsed so
    // far. The next 0.1 s crosses the two-second mark, and the south point then needs two seconds
    // of its own, so the queue is empty at about 4.5 s.
    station.tw.StepSeconds(letGo + 1.95 - station.tw->time().time());
    EXPECT_EQ(station.northCar.speed(), kPassing);
    EXPECT_EQ(station.southCar.speed(), 0.0F) << "its zone is clear, but it is not its turn";
    station.tw.StepSeconds(0.1);
    EXPECT_GT(station.southCar.speed(), 0.0F);
    EXPECT_EQ(station.Queued(), 1U) << "the south point stays at the head while its car clears";
    station.tw.StepSeconds(0.5);
    EXPECT_EQ(station.southCar.speed(), kPassing);
    station.tw.StepSeconds(2.0);
    EXPECT_EQ(station.Queued(), 0U);
}

TEST(StationTrafficOrder, TheTwoSecondsToClearAreRealSeconds) {
    Station station;
    station.tw->time().SetTimeScale(0.5F);
    station.tw.Step();
    station.north.ExitRequest(&station.northCar.sceneObject());
    station.south.ExitRequest(&station.southCar.sceneObject());
    constexpr int kTwoRealSeconds = 120;
    // At half time scale 118 frames are almost two real seconds but under one game second. Three
    // more frames cross the real limit; a wait in game time would need about 240 frames.
    station.tw.Step(kTwoRealSeconds - 2);
    EXPECT_FALSE(station.southCar.enabled()) << "stopped within a game second, still waiting its turn";
    station.tw.Step(3);
    EXPECT_TRUE(station.southCar.enabled()) << "let go two real seconds after the first car, one game second";
}

TEST(StationTrafficOrder, AHeldHeadPassesItsTurnOnWhenItsReleaseFires) {
    Station station;
    MakeCar(station.tw.world(), "Parked", station.northRoad, 0.5, 0.0F);
    station.tw.StepSeconds(0.1);
    ASSERT_EQ(station.north.inAreaObject.size(), 1U);
    station.north.ExitRequest(&station.northCar.sceneObject());
    const double asked = station.tw->time().time();
    station.tw.StepSeconds(5.0);
    station.south.ExitRequest(&station.southCar.sceneObject());

    station.tw.StepSeconds(asked + 14.9 - station.tw->time().time());
    EXPECT_EQ(station.northCar.speed(), 0.0F);
    EXPECT_EQ(station.southCar.speed(), 0.0F);
    // This reaches 15.6 s after the north request, but only 10.6 s after the south one. The south
    // car therefore moves because the head gave up its turn, not because of a fifteen-second
    // release of its own.
    station.tw.StepSeconds(0.7);
    EXPECT_EQ(station.northCar.speed(), kPassing);
    EXPECT_EQ(station.southCar.speed(), kPassing) << "served as soon as the head moved on";
}

TEST(StationTrafficOrder, QueuesEachPointOnceAndRemovesOnlyWhatIsQueued) {
    Station station;
    MakeCar(station.tw.world(), "Parked", station.northRoad, 0.5, 0.0F);
    station.tw.Step();
    // Calls the order directly, without a car, to test the bookkeeping alone: a repeated request
    // adds nothing, and accepting a point that is not queued removes nothing.
    station.order.Requested(&station.north);
    station.order.Requested(&station.north);
    EXPECT_EQ(station.Queued(), 1U);
    station.order.RequestedAccepted(&station.south);
    EXPECT_EQ(station.Queued(), 1U);
    station.order.RequestedAccepted(&station.north);
    EXPECT_EQ(station.Queued(), 0U);
}

TEST(StationTrafficOrder, ADestroyedPointDoesNotHoldUpTheQueue) {
    Station station;
    station.tw.Step();
    station.order.Requested(&station.north);
    // North is the queue's head when it is destroyed. South must then pass within 0.6 s, far less
    // than the two seconds a living head would keep it waiting.
    station.tw->Destroy(station.north.sceneObject());
    station.tw.Step();
    station.south.ExitRequest(&station.southCar.sceneObject());
    station.tw.StepSeconds(0.6);
    EXPECT_EQ(station.southCar.speed(), kPassing);
}

} // namespace
