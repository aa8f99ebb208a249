/*
 * Drives two cars along a straight road whose spline triggers call a traffic control point by
 * operation name, and checks what the point records. A follower is listed when it enters and moves
 * from the list to the waiter slot further on. The point only keeps records here: both cars hold
 * their speed of 10.
 */
#include "airside/traffic/TrafficControlPoint.h"
#include "engine/core/World.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/spline/SplineTrigger.h"
#include "tests/airside/traffic/TrafficTestSupport.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testsupport::TestWorld;
using traffictest::MakeCar;
using traffictest::MakeRoad;

engine::SplineTrigger Calls(TrafficControlPoint& point, const char* operation, double percent) {
    engine::SplineTrigger trigger;
    trigger.name = operation;
    trigger.percent = percent;
    trigger.receiver = &point.sceneObject();
    trigger.operation = operation;
    return trigger;
}

TEST(TrafficControlPoint, RecordsTheFollowersBetweenItsTriggersAndNeverMovesThem) {
    TestWorld tw;
    auto& point = *tw->CreateObject("Point").AddComponent<TrafficControlPoint>();
    engine::SplinePath& road = MakeRoad(tw.world(), "Road", {0, 0, 0}, {100, 0, 0});
    road.AddTrigger(Calls(point, "EnterArea", 0.2));
    road.AddTrigger(Calls(point, "AddWaiter", 0.4));
    road.AddTrigger(Calls(point, "ExitArea", 0.6));
    engine::SplineFollower& lead = MakeCar(tw.world(), "Lead", road, 0.15, 10.0F);
    engine::SplineFollower& next = MakeCar(tw.world(), "Next", road, 0.05, 10.0F);

    // Lead goes from x 15 to 25 and crosses EnterArea at 20, while Next only gets from 5 to 15.
    tw.StepSeconds(1.0);
    EXPECT_THAT(point.inAreaFollowers, ElementsAre(engine::Ref<engine::SplineFollower>(lead)));
    // After 2.6 s in total Lead is at x 41, just past AddWaiter at 40, and Next at 31 has entered.
    tw.StepSeconds(1.6);
    EXPECT_EQ(point.waiter.Get(), &lead);
    EXPECT_THAT(point.inAreaFollowers, ElementsAre(engine::Ref<engine::SplineFollower>(next)))
        << "the waiter leaves the list";
    EXPECT_EQ(lead.speed(), 10.0F);

    point.EnterArea(&next.sceneObject());
    EXPECT_EQ(point.inAreaFollowers.size(), 1U) << "listed once";
    point.RemoveWaiter();
    EXPECT_FALSE(point.waiter);
    // Next ends near x 71, beyond the last trigger at 60.
    tw.StepSeconds(4.0);
    EXPECT_TRUE(point.inAreaFollowers.empty());
    EXPECT_EQ(next.speed(), 10.0F);
}

} // namespace
