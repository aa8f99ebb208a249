/*
 * Plays a complete merge from a scene file, with the guard, its station's coordinator and the
 * look-ahead working together. The first test checks the references and settings the scene
 * provides, the second one the course of events: the car asks, is stopped, waits for the service
 * car to leave and passes at the guard's speed.
 */
#include "airside/traffic/CarRaySystem.h"
#include "airside/traffic/StationTrafficOrder.h"
#include "airside/traffic/TrafficSafeControl.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

// A car drives up to a guarded merge held by a parked service car; its path trigger asks the guard to
// let it through.
struct MergeScene {
    TestWorld tw{testsupport::FixtureOptions("traffic")};
    MergeScene() { EXPECT_TRUE(tw.LoadScene("Merge")); }
    // Looks objects up by name on each call, and an unknown name would dereference null, so the
    // names must match the scene.
    engine::SceneObject& Object(const char* name) { return *tw->Find(name); }
    engine::SplineFollower& Car() { return *Object("Car").GetComponent<engine::SplineFollower>(); }
    TrafficSafeControl& Guard() { return *Object("Guard").GetComponent<TrafficSafeControl>(); }
};

TEST(ScenarioMerge, TheSceneWiresTheGuardItsCoordinatorAndTheLookAhead) {
    MergeScene scene;
    scene.tw.Step();
    EXPECT_EQ(scene.Guard().stationTrafficOrder.Get(),
              scene.Object("Station").GetComponent<StationTrafficOrder>());
    const CarRaySystem& lookAhead = *scene.Object("Car/LookAhead").GetComponent<CarRaySystem>();
    // With the flag off, the look-ahead's timed release cannot send the car into the merge while
    // the guard still holds it.
    EXPECT_FALSE(lookAhead.runInvoke);
    EXPECT_EQ(lookAhead.splineFollower.Get(), &scene.Car());
    EXPECT_EQ(lookAhead.speed, 5.0F);

    // Points straight down from y 10 with a range of 20, so it reaches y -10 and crosses whatever
    // lies at x 50. The parked car must be the hit, not the zone around it.
    const engine::Ray down{{50.0F, 10.0F, 0.0F}, {0.0F, -1.0F, 0.0F}};
    const auto hit = engine::Physics::Raycast(down, 20.0F);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->sceneObject(), &scene.Object("Parked"))
        << "a tap goes through the guarded zone";
}

TEST(ScenarioMerge, TheGuardHoldsTheCarUntilTheServiceCarLeaves) {
    MergeScene scene;
    scene.tw.StepSeconds(3.0);
    ASSERT_EQ(scene.Guard().inAreaObject.size(), 1U) << "the service car counts as a car";
    scene.tw.StepSeconds(0.5);
    ASSERT_EQ(scene.Guard().waiter.Get(), &scene.Car()) << "the path trigger at x 44 asked";
    EXPECT_EQ(scene.Car().speed(), 0.0F);
    EXPECT_LT(scene.Car().transform().position().x, 46.0F);

    scene.tw.StepSeconds(3.0);
    // At 15 units a second the service car covers 7.5 units in half a second. That is about the
    // time the 2.5 seconds below leave for clearing the zone, as the guard's turn takes another
    // two.
    scene.Object("Parked").GetComponent<engine::SplineFollower>()->SetSpeed(15.0F);
    scene.tw.StepSeconds(2.5);
    // The car leaves at the guard's passing speed, not at the one it arrived with.
    EXPECT_EQ(scene.Car().speed(), TrafficSafeControl::kPassingSpeed);
    EXPECT_TRUE(scene.Car().enabled());
    EXPECT_TRUE(scene.Object("Station").GetComponent<StationTrafficOrder>()->trafficSafeControls.empty())
        << "the guard's turn ended two seconds after the car went";
}

} // namespace
