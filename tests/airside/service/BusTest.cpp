/*
 * Checks how a bus body behaves beneath the vehicle that carries it: it rocks, shifts once by an
 * offset and turns its tires while the vehicle drives. BuildDrivingBus sets up the vehicle, body
 * and tires on a long road; the tests then change the follower and step a frame so that the Bus
 * can react. Rocking is read back as the body's local roll. A separate test at the end covers the
 * locking and queue of LuggageControl.
 */
#include "airside/service/Bus.h"
#include "airside/effects/Rotator.h"
#include "airside/service/LuggageControl.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "tests/support/TestWorld.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <string>

namespace {

using testsupport::TestWorld;

// Uses the local rotation, so a turn of the parent vehicle does not count as rocking.
float RollDegrees(const engine::SceneObject& object) {
    return glm::degrees(glm::roll(object.transform().localRotation()));
}

TEST(Bus, RocksTenDegreesEachWayUntilStoppedThenReturnsToItsRestingRotation) {
    TestWorld tw;
    engine::SceneObject& body = tw->CreateObject("Body");
    auto* bus = body.AddComponent<Bus>();
    bus->StartShaking();
    EXPECT_TRUE(bus->isShaking);
    tw.StepSeconds(0.15);
    EXPECT_NEAR(RollDegrees(body), -10.0F, 1.5F);
    tw.StepSeconds(0.15);
    EXPECT_NEAR(RollDegrees(body), 0.0F, 1.5F);
    tw.StepSeconds(0.15);
    EXPECT_NEAR(RollDegrees(body), -10.0F, 1.5F) << "the rocking loops";

    bus->StopShaking();
    EXPECT_FALSE(bus->isShaking);
    tw.StepSeconds(0.2);
    EXPECT_NEAR(RollDegrees(body), 0.0F, 0.01F);
    // One level reading could be the rocking passing through zero; a second one half a second
    // later shows that it has ended.
    tw.StepSeconds(0.5);
    EXPECT_NEAR(RollDegrees(body), 0.0F, 0.01F) << "stays at rest";
}

// A bus model under a vehicle driving a long straight path: the body with the Bus, two tires below it.
struct DrivingBus {
    engine::SplineFollower* follower = nullptr;
    engine::SceneObject* body = nullptr;
    Bus* bus = nullptr;
    Rotator* front = nullptr;
    Rotator* back = nullptr;
};

engine::SceneObject& ChildOf(TestWorld& tw, engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& child = tw->CreateObject(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// The Bus is added before its tires exist, so it can find them only by searching later, once the
// world steps. The road is long enough that no test reaches its end.
DrivingBus BuildDrivingBus(TestWorld& tw, float speed) {
    DrivingBus built;
    auto* path = tw->CreateObject("Road").AddComponent<engine::SplinePath>();
    path->SetPoints({{0, 0, 0}, {500, 0, 0}});
    engine::SceneObject& vehicle = tw->CreateObject("Vehicle");
    built.follower = vehicle.AddComponent<engine::SplineFollower>();
    built.follower->SetPath(engine::Ref<engine::SplinePath>(*path));
    built.follower->SetSpeed(speed);
    engine::SceneObject& gfx = ChildOf(tw, vehicle, "Gfx");
    built.body = &ChildOf(tw, gfx, "Body");
    built.body->transform().SetLocalPosition({0.0F, 0.5F, 0.0F});
    built.bus = built.body->AddComponent<Bus>();
    built.front = ChildOf(tw, *built.body, "FrontTire").AddComponent<Rotator>();
    // The axle puts this tire two levels below the body, so a search of direct children alone
    // would miss it.
    built.back = ChildOf(tw, ChildOf(tw, *built.body, "Axle"), "BackTire").AddComponent<Rotator>();
    return built;
}

TEST(Bus, TakesItsFollowerAndTiresAndMovesByItsOffsetOnceOnTheFirstFrame) {
    TestWorld tw;
    DrivingBus run = BuildDrivingBus(tw, 4.0F);
    run.bus->localOffset = {0.0F, 0.25F, -1.0F};
    // Three frames show that the offset is applied once: height 0.5 + 0.25 = 0.75, where adding it
    // every frame would give 1.25.
    tw.Step(3);
    EXPECT_EQ(run.bus->splineFollower.Get(), run.follower) << "the first follower among its ancestors";
    ASSERT_EQ(run.bus->tires.size(), 2U) << "every rotator below it, however deep";
    testsupport::ExpectNear(run.body->transform().localPosition(), {0.0F, 0.75F, -1.0F});
}

TEST(Bus, TiresTurnWithTheFollowersSpeedAndStandStillWithIt) {
    struct Case {
        const char* name;
        float speed;
        bool follow;
        bool followerEnabled;
        bool turning;
    };
    for (const Case c : {Case{"driving", 4.0F, true, true, true}, Case{"reversing", -2.0F, true, true, true},
                         Case{"follow flag off", 4.0F, false, true, false},
                         Case{"follower disabled", 4.0F, true, false, false}}) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        DrivingBus run = BuildDrivingBus(tw, c.speed);
        // Lets the Bus find its follower and tires while driving, so that the next step tests its
        // reaction to the changed flags.
        tw.Step();
        run.follower->SetFollow(c.follow);
        run.follower->SetEnabled(c.followerEnabled);
        tw.Step();
        for (const Rotator* tire : {run.front, run.back}) {
            EXPECT_EQ(tire->enabled(), c.turning);
            // Standing still is expressed by disabling the rotator, not by a zero speed: at 4
            // units a second the value is -200 even with the follower off, and reversing at 2
            // gives +100.
            EXPECT_FLOAT_EQ(tire->speed, c.speed * -50.0F) << "degrees per second of the tire's own turn";
        }
    }
}

TEST(Bus, RockingPausesWhileTheBusStandsAndResumesWhenItMoves) {
    TestWorld tw;
    DrivingBus run = BuildDrivingBus(tw, 4.0F);
    tw.Step();
    run.bus->StartShaking();
    // About halfway to the turning point at 0.15 s, so the roll is still falling and has room to
    // fall further after the pause.
    tw.StepSeconds(0.07);
    const float rockingRoll = RollDegrees(*run.body);
    EXPECT_LT(rockingRoll, -1.0F) << "rocking while it drives";

    run.follower->SetEnabled(false);
    tw.Step();
    // Read after a frame has passed, because the Bus has to see the stopped follower before the
    // rocking holds.
    const float pausedRoll = RollDegrees(*run.body);
    tw.StepSeconds(0.5);
    EXPECT_NEAR(RollDegrees(*run.body), pausedRoll, 1e-3F) << "the rocking holds while the bus stands";
    EXPECT_FALSE(run.front->enabled());

    run.follower->SetEnabled(true);
    // A restart from level would reach only about -3 degrees in this time, so falling below the
    // paused roll proves that the swing continued.
    tw.StepSeconds(0.05);
    EXPECT_LT(RollDegrees(*run.body), pausedRoll - 0.5F) << "and goes on from where it paused";
    EXPECT_TRUE(run.bus->seq.IsPlaying());
}

TEST(LuggageControl, IsLockedExactlyWhileDisabledAndQueuesAStandOnce) {
    TestWorld tw;
    engine::SceneObject& object = tw->CreateObject("Luggage");
    // Deactivated before the component is added, so the lock can be seen before the component is
    // first enabled.
    object.SetActive(false);
    auto* luggage = object.AddComponent<LuggageControl>();
    EXPECT_TRUE(luggage->isLock);
    object.SetActive(true);
    EXPECT_FALSE(luggage->isLock);
    auto* first = tw->CreateObject("Stand1").AddComponent<ReservationSpotVehicle>();
    auto* second = tw->CreateObject("Stand2").AddComponent<ReservationSpotVehicle>();
    luggage->AddTarget(*first);
    luggage->AddTarget(*second);
    // Adding a queued stand again neither duplicates it nor moves it to the back: the order stays
    // first, second.
    luggage->AddTarget(*first);
    ASSERT_EQ(luggage->targets.size(), 2U);
    EXPECT_EQ(luggage->targets[0].Get(), first);
    EXPECT_EQ(luggage->targets[1].Get(), second);
    luggage->SetEnabled(false);
    EXPECT_TRUE(luggage->isLock);
}

} // namespace
