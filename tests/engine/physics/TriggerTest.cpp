/*
 * Checks when trigger contacts begin and end, who hears of them and in what order. Most tests
 * build a small world, attach listeners that write to a log, step the world and compare the whole
 * log, so extra messages fail as well as missing ones. Colliders are moved by fixed steps, by a
 * spline follower and by tweens, and contacts are also ended by disabling, deactivating or
 * destroying one side. Where the messages alone don't suffice, the tests ask the physics world how
 * many pairs it still holds.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/tween/Tween.h"
#include "tests/engine/physics/TriggerJournal.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using physicstest::AddCollider;
using physicstest::Listen;
using physicstest::Texts;
using physicstest::TriggerLog;
using testing::ElementsAre;
using testsupport::TestWorld;

// Moves its object by a fixed amount every fixed step, just before the physics step.
class FixedStepper : public engine::Component {
public:
    // Applied per fixed step and not scaled by time, so positions at each step are known exactly.
    glm::vec3 stepDelta{0.5F, 0.0F, 0.0F};

protected:
    void FixedUpdate() override { transform().Translate(stepDelta); }
};

enum class Shape { Box, Sphere, CapsuleX, CapsuleY };

// The size is the full length along x or the capsule's axis, so a sphere's radius is half of it. A
// capsule is twice as long as it is thick: size 4 gives radius 1 and height 4, reaching 2 either
// way along its axis. The returned collider is found by its base class, so the object should have
// no other collider.
engine::Collider& AddShape(engine::SceneObject& object, Shape shape, float size, bool isTrigger) {
    switch (shape) {
    case Shape::Box:
        AddCollider<engine::BoxCollider>(object, isTrigger).size = glm::vec3(size);
        break;
    case Shape::Sphere:
        AddCollider<engine::SphereCollider>(object, isTrigger).radius = 0.5F * size;
        break;
    case Shape::CapsuleX:
    case Shape::CapsuleY: {
        auto& capsule = AddCollider<engine::CapsuleCollider>(object, isTrigger);
        capsule.radius = 0.25F * size;
        capsule.height = size;
        capsule.direction =
            shape == Shape::CapsuleX ? engine::CapsuleDirection::X : engine::CapsuleDirection::Y;
        break;
    }
    }
    return *object.GetComponent<engine::Collider>();
}

// One gate and one car that drives through it; either or both may be the trigger.
struct CrossingCase {
    const char* name;
    Shape gate;
    float gateSize;
    bool gateIsTrigger;
    Shape car;
    float carSize;
    bool carIsTrigger;
    // The car's x when each side first touches and when it is clear again, stepping 0.5 from -4.
    float enterX;
    // For the gate from -1 to 1 the car still touches at 1.0, where its rear is at 0.75, and is
    // clear at 1.5, where its rear is at 1.25. On the way in it is clear at -1.5 (front at -1.25)
    // and touches at -1.0.
    float exitX;
};

// The gate reaches from -1 to 1 along x (the x capsule from -2 to 2), the car 0.25 either side of its x
// (the capsules are 0.25 thick). Contact begins at the first step that overlaps and ends at the first
// step that is clear, never a step later.
const CrossingCase kCrossings[] = {
    {"box trigger, sphere car", Shape::Box, 2.0F, true, Shape::Sphere, 0.5F, false, -1.0F, 1.5F},
    {"sphere trigger, box car", Shape::Sphere, 2.0F, true, Shape::Box, 0.5F, false, -1.0F, 1.5F},
    {"capsule trigger along x, sphere car", Shape::CapsuleX, 4.0F, true, Shape::Sphere, 0.5F, false, -2.0F,
     2.5F},
    {"static box, moving trigger capsule", Shape::Box, 2.0F, false, Shape::CapsuleY, 1.0F, true, -1.0F, 1.5F},
    {"two triggers", Shape::Sphere, 2.0F, true, Shape::Sphere, 0.5F, true, -1.0F, 1.5F},
};

class TriggerCrossing : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(TriggerCrossing, BothSidesHearOneEnterAndOneExitAtTheRightSteps) {
    const CrossingCase& c = GetParam();
    TriggerLog gateLog;
    TriggerLog carLog;
    TestWorld tw;
    engine::SceneObject& gate = tw->CreateObject("Gate");
    AddShape(gate, c.gate, c.gateSize, c.gateIsTrigger);
    Listen(gate, gateLog);
    engine::SceneObject& car = tw->CreateObject("Car");
    // After n steps the car is at -4 + 0.5n, so it reaches -1 at the sixth step and 1.5 at the
    // eleventh.
    car.transform().SetPosition({-4.0F, 0.0F, 0.0F});
    AddShape(car, c.car, c.carSize, c.carIsTrigger);
    Listen(car, carLog);
    car.AddComponent<FixedStepper>();

    // Twenty fixed steps of 0.02 s take the car to x = 6, well past the longest gate, so a late
    // second message would still be caught.
    tw.StepSeconds(0.02 * 20);

    EXPECT_THAT(Texts(gateLog), ElementsAre("Gate enter Car", "Gate exit Car"));
    EXPECT_THAT(Texts(carLog), ElementsAre("Car enter Gate", "Car exit Gate"));
    ASSERT_EQ(gateLog.size(), 2U);
    // In the gate's log the other is the car, so these are the car's positions when the gate heard
    // each message.
    EXPECT_FLOAT_EQ(gateLog[0].otherPosition.x, c.enterX);
    EXPECT_FLOAT_EQ(gateLog[1].otherPosition.x, c.exitX);
    // Equal times show that both sides hear of a change in the same step.
    EXPECT_EQ(carLog[0].time, gateLog[0].time);
    EXPECT_EQ(carLog[1].time, gateLog[1].time);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TriggerCrossing, ::testing::ValuesIn(kCrossings), testsupport::CaseName());

// The two overlap at the origin, so only the lack of a trigger explains the silence. The pair
// count shows that no contact is kept quietly either.
TEST(PhysicsTriggers, TwoSolidCollidersReportNothing) {
    TriggerLog log;
    TestWorld tw;
    engine::SceneObject& wall = tw->CreateObject("Wall");
    AddCollider<engine::BoxCollider>(wall, false).size = glm::vec3(2.0F);
    Listen(wall, log);
    engine::SceneObject& car = tw->CreateObject("Car");
    AddCollider<engine::SphereCollider>(car, false);
    Listen(car, log);
    tw.Step(5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tw->GetSystem<engine::PhysicsWorld>()->TriggerPairCount(), 0U);
}

// Guards against treating a volume as a hollow shell: the walker is far from every face, yet must
// count as inside.
TEST(PhysicsTriggers, ASmallColliderDeepInsideAVolumeStaysInside) {
    TriggerLog log;
    TestWorld tw;
    engine::SceneObject& hall = tw->CreateObject("Hall");
    AddCollider<engine::BoxCollider>(hall, true).size = glm::vec3(20.0F);
    Listen(hall, log);
    engine::SceneObject& walker = tw->CreateObject("Walker");
    walker.transform().SetPosition({-3.0F, 0.0F, 0.0F});
    AddCollider<engine::CapsuleCollider>(walker, false);
    // In one second, 50 fixed steps, the walker goes from x = -3 to 2 and from z = 0 to 2.5, while
    // the hall reaches 10 each way. It changes at every step, so its contact is tested over and
    // over and must not flicker.
    walker.AddComponent<FixedStepper>()->stepDelta = {0.1F, 0.0F, 0.05F};
    tw.StepSeconds(1.0);
    EXPECT_THAT(Texts(log), ElementsAre("Hall enter Walker"));
}

TEST(PhysicsTriggers, CarsEnteringInTheSameStepAreReportedInCreationOrder) {
    TriggerLog log;
    TestWorld tw;
    engine::SceneObject& gate = tw->CreateObject("Gate");
    AddCollider<engine::BoxCollider>(gate, true).size = glm::vec3(4.0F);
    Listen(gate, log);
    // The names are neither in alphabetical order nor in its reverse, so sorting by name can't
    // pass for creation order.
    for (const char* name : {"Third", "First", "Second"}) {
        engine::SceneObject& car = tw->CreateObject(name);
        AddCollider<engine::SphereCollider>(car, false);
    }
    tw.Step(2);
    EXPECT_THAT(Texts(log), ElementsAre("Gate enter Third", "Gate enter First", "Gate enter Second"));
}

// One way for the car to drop out of the contact without moving away.
struct Departure {
    const char* name;
    std::function<void(engine::SceneObject& car)> leave;
    // Null where the car or its collider is destroyed and there is nothing left to switch back on.
    std::function<void(engine::SceneObject& car)> comeBack;
    // Whether the car's own listener hears its exit (it does not while being destroyed).
    bool carHearsExit;
};

// Destroying only the collider leaves the car and its listener alive, so its exit is heard there,
// unlike when the whole car is destroyed.
const Departure kDepartures[] = {
    {"destroyed", [](engine::SceneObject& car) { car.world().Destroy(car); }, nullptr, false},
    {"collider disabled",
     [](engine::SceneObject& car) { car.GetComponent<engine::Collider>()->SetEnabled(false); },
     [](engine::SceneObject& car) { car.GetComponent<engine::Collider>()->SetEnabled(true); }, true},
    {"collider destroyed",
     [](engine::SceneObject& car) { car.world().Destroy(*car.GetComponent<engine::Collider>()); }, nullptr,
     true},
    {"object deactivated", [](engine::SceneObject& car) { car.SetActive(false); },
     [](engine::SceneObject& car) { car.SetActive(true); }, true},
};

class TriggerDeparture : public ::testing::TestWithParam<Departure> {};

TEST_P(TriggerDeparture, EndsTheContactWithinTheFrameAndOnlyOnce) {
    const Departure& d = GetParam();
    TriggerLog gateLog;
    TriggerLog carLog;
    TestWorld tw;
    engine::SceneObject& gate = tw->CreateObject("Gate");
    AddCollider<engine::BoxCollider>(gate, true).size = glm::vec3(4.0F);
    Listen(gate, gateLog);
    engine::SceneObject& car = tw->CreateObject("Car");
    AddCollider<engine::SphereCollider>(car, false);
    Listen(car, carLog);
    tw.Step(3);
    ASSERT_THAT(Texts(gateLog), ElementsAre("Gate enter Car"));

    // The car overlaps the gate throughout, so the exit can't come from the shapes.
    d.leave(car);
    // Before the next frame's fixed step: deferred destruction ends with this frame.
    tw->Step(0.0);
    EXPECT_THAT(Texts(gateLog), ElementsAre("Gate enter Car", "Gate exit Car"));
    // The car's log already holds its enter, so 2 means its exit came too and 1 that it didn't.
    EXPECT_EQ(carLog.size(), d.carHearsExit ? 2U : 1U);
    EXPECT_EQ(tw->GetSystem<engine::PhysicsWorld>()->TriggerPairCount(), 0U);

    // Later physics steps must not find the ended contact again and report a second exit.
    tw.Step(5);
    EXPECT_EQ(gateLog.size(), 2U);
    // After the "destroyed" case the car reference is dead; the null comeBack keeps the test from
    // using it.
    if (d.comeBack) {
        d.comeBack(car);
        tw.Step(3);
        EXPECT_THAT(Texts(gateLog), ElementsAre("Gate enter Car", "Gate exit Car", "Gate enter Car"));
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerDeparture, ::testing::ValuesIn(kDepartures), testsupport::CaseName());

// The gate has no listener, so the car alone tells of the end. Its message still carries the
// gate's name, which means the exit is delivered while the gate can still be read.
TEST(PhysicsTriggers, DestroyingTheVolumeEndsItsContactsOnTheOtherSide) {
    TriggerLog carLog;
    TestWorld tw;
    engine::SceneObject& gate = tw->CreateObject("Gate");
    AddCollider<engine::BoxCollider>(gate, true).size = glm::vec3(4.0F);
    engine::SceneObject& car = tw->CreateObject("Car");
    AddCollider<engine::SphereCollider>(car, false);
    Listen(car, carLog);
    tw.Step(3);
    tw->Destroy(gate);
    tw.Step(3);
    EXPECT_THAT(Texts(carLog), ElementsAre("Car enter Gate", "Car exit Gate"));
}

// Turns the other collider off as soon as it arrives, as a barrier that closes would.
class Repeller : public engine::Component, public engine::TriggerListener {
public:
    // Not owned; it must be set before the first contact, as both callbacks write through it.
    TriggerLog* log = nullptr;
    void OnTriggerEnter(engine::Collider& other) override {
        // Logged before the collider is switched off, so the enter comes first even if the exit is
        // delivered during that call. The time and position are placeholders, as the test compares
        // texts only.
        log->push_back({"Repeller enter " + other.sceneObject().name(), 0.0, {}});
        other.SetEnabled(false);
    }
    void OnTriggerExit(engine::Collider& other) override {
        log->push_back({"Repeller exit " + other.sceneObject().name(), 0.0, {}});
    }
};

// The contact ends while its enter is still being handed out: the gate hears first and disables
// the car's collider. The car must then get neither an enter nor a lone exit.
TEST(PhysicsTriggers, AListenerThatEndsTheContactOnEnterLeavesNoSideWithAStaleEnter) {
    TriggerLog log;
    TestWorld tw;
    engine::SceneObject& gate = tw->CreateObject("Gate");
    AddCollider<engine::BoxCollider>(gate, true).size = glm::vec3(4.0F);
    gate.AddComponent<Repeller>()->log = &log;
    engine::SceneObject& car = tw->CreateObject("Car");
    AddCollider<engine::SphereCollider>(car, false);
    Listen(car, log);
    tw.Step(5);
    // The car never heard of the contact; the gate heard it begin and end.
    EXPECT_THAT(Texts(log), ElementsAre("Repeller enter Car", "Repeller exit Car"));
    EXPECT_EQ(tw->GetSystem<engine::PhysicsWorld>()->TriggerPairCount(), 0U);
}

TEST(PhysicsTriggers, DisabledListenersStillHear) {
    TriggerLog log;
    TestWorld tw;
    engine::SceneObject& gate = tw->CreateObject("Gate");
    AddCollider<engine::BoxCollider>(gate, true).size = glm::vec3(4.0F);
    // Only the listener component is disabled; the gate's collider stays on, so the contact itself
    // isn't in question.
    Listen(gate, log).SetEnabled(false);
    engine::SceneObject& car = tw->CreateObject("Car");
    AddCollider<engine::SphereCollider>(car, false);
    tw.Step(3);
    EXPECT_THAT(Texts(log), ElementsAre("Gate enter Car"));
}

TEST(PhysicsTriggers, CollidersOnOneObjectDoNotTouchEachOther) {
    TriggerLog log;
    TestWorld tw;
    engine::SceneObject& car = tw->CreateObject("Car");
    AddCollider<engine::BoxCollider>(car, false);
    // The trigger sphere of radius 3 encloses the box, so they would be reported if sharing an
    // object didn't rule it out.
    AddCollider<engine::SphereCollider>(car, true).radius = 3.0F;
    Listen(car, log);
    tw.Step(3);
    EXPECT_TRUE(log.empty());
}

TEST(PhysicsTriggers, AChildVolumeReportsToItsOwnObjectOnly) {
    TriggerLog vehicleLog;
    TriggerLog volumeLog;
    TestWorld tw;
    engine::SceneObject& vehicle = tw->CreateObject("Vehicle");
    AddCollider<engine::BoxCollider>(vehicle, false);
    Listen(vehicle, vehicleLog);
    engine::SceneObject& volume = tw->CreateObject("LookAhead");
    volume.transform().SetParent(&vehicle.transform());
    // With a length of 3 centred at z = 1.5 the volume covers z from 0 to 3. It overlaps the front
    // of the vehicle's box and holds the other object's centre at 2.5.
    volume.transform().SetLocalPosition({0.0F, 0.0F, 1.5F});
    AddCollider<engine::BoxCollider>(volume, true).size = {1.0F, 1.0F, 3.0F};
    Listen(volume, volumeLog);
    engine::SceneObject& other = tw->CreateObject("Other");
    other.transform().SetPosition({0.0F, 0.0F, 2.5F});
    AddCollider<engine::SphereCollider>(other, false);
    tw.Step(3);
    // The volume also touches its own vehicle's body: that is a contact like any other.
    EXPECT_THAT(Texts(volumeLog), ElementsAre("LookAhead enter Vehicle", "LookAhead enter Other"));
    // The vehicle hears of its child's volume but not of Other, so messages meant for a child
    // don't climb to its parent.
    EXPECT_THAT(Texts(vehicleLog), ElementsAre("Vehicle enter LookAhead"));
}

TEST(PhysicsTriggers, AFollowerCarriesItsColliderThroughAVolume) {
    TriggerLog log;
    TestWorld tw;
    engine::SceneObject& road = tw->CreateObject("Road");
    auto* path = road.AddComponent<engine::SplinePath>();
    path->SetPoints({{-20.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 0.0F}, {20.0F, 0.0F, 0.0F}});
    engine::SceneObject& gate = tw->CreateObject("Gate");
    AddCollider<engine::BoxCollider>(gate, true).size = glm::vec3(2.0F);
    Listen(gate, log);
    engine::SceneObject& car = tw->CreateObject("Car");
    AddCollider<engine::BoxCollider>(car, false).size = glm::vec3(0.5F);
    auto* follower = car.AddComponent<engine::SplineFollower>();
    follower->SwitchPath(path, 0.0);
    // At 10 units a second from x = -20, the car is near the gate's centre after two seconds, so
    // the first check finds it inside and the next second takes it clear.
    follower->SetSpeed(10.0F);

    tw.StepSeconds(2.0);
    ASSERT_THAT(Texts(log), ElementsAre("Gate enter Car"));
    // Moved by the follower in the updates: seen at the next fixed step, at most two frames later.
    constexpr float kTwoFrames = 10.0F * 2.0F / 60.0F;
    // Contact starts when the car's front, 0.25 ahead of its centre, meets the gate's face at -1,
    // hence -1.25. The small allowance is for rounding, and the upper limit for the frames that
    // may pass before a fixed step sees the move.
    EXPECT_GE(log[0].otherPosition.x, -1.25F - 1e-3F);
    EXPECT_LT(log[0].otherPosition.x, -1.25F + kTwoFrames);
    tw.StepSeconds(1.0);
    ASSERT_THAT(Texts(log), ElementsAre("Gate enter Car", "Gate exit Car"));
    EXPECT_GT(log[1].otherPosition.x, 1.25F);
    EXPECT_LT(log[1].otherPosition.x, 1.25F + kTwoFrames);
}

TEST(PhysicsTriggers, ATweenedAndShrinkingObjectLeavesWhenItNoLongerTouches) {
    TriggerLog log;
    TestWorld tw;
    engine::SceneObject& pad = tw->CreateObject("Pad");
    pad.transform().SetPosition({3.0F, 0.0F, 0.0F});
    AddCollider<engine::BoxCollider>(pad, true).size = glm::vec3(2.0F);
    Listen(pad, log);
    engine::SceneObject& plane = tw->CreateObject("Plane");
    AddCollider<engine::SphereCollider>(plane, false).radius = 1.0F;
    // At x = 1.5 the sphere of radius 1 reaches to 2.5, past the pad's face. Stepping 0.6 s for a
    // tween of 0.5 s leaves time for a physics step after it ends.
    engine::Tween::Move(plane.transform(), {1.5F, 0.0F, 0.0F}, 0.5F);
    tw.StepSeconds(0.6);
    ASSERT_THAT(Texts(log), ElementsAre("Pad enter Plane"));
    // Shrinking pulls its surface back from the pad's face at x = 2.
    engine::Tween::Scale(plane.transform(), glm::vec3(0.4F), 0.5F);
    // The centre stays at 1.5 while the radius falls to 0.4, so the surface ends at 1.9, just
    // clear of the pad.
    tw.StepSeconds(0.6);
    EXPECT_THAT(Texts(log), ElementsAre("Pad enter Plane", "Pad exit Plane"));
}

} // namespace
