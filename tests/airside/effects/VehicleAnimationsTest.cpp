/*
 * Checks how a vehicle's events turn into movement of its body: taps and boarding passengers punch
 * the scale, the final destination shrinks it and destroys the vehicle, and an aircraft's arrival,
 * departure, gear and touchdown calls drive its propellers and landing gear. CarRig and
 * AircraftRig build the object tree, the test fires an event on the vehicle, steps the clock and
 * reads the body's transform. The rigs must be complete in a fixed order, since the animations
 * look for the vehicle as they come alive, and an aircraft's parts are gathered half a second
 * after its first frame.
 */
#include "airside/aircraft/Aircraft.h"
#include "airside/effects/AircraftAnimations.h"
#include "airside/effects/CarAnimations.h"
#include "airside/effects/LandingGear.h"
#include "airside/effects/Propeller.h"
#include "airside/vehicles/Vehicle.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::EvaluateEase;
using testsupport::TestWorld;

engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& child = parent.world().CreateObject(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// A car: the vehicle on the root, its body below it with the animations.
struct CarRig {
    // Declaration order is construction order and matters here: the vehicle exists and the body is
    // already parented when the animations are added, because they search their ancestors at that
    // moment.
    TestWorld tw;
    engine::SceneObject& root = tw->CreateObject("Car");
    Vehicle& vehicle = *root.AddComponent<Vehicle>();
    engine::SceneObject& body = Child(root, "Body");
    CarAnimations& animations = *body.AddComponent<CarAnimations>();

    float ScaleY() const { return body.transform().localScale().y; }
};

TEST(CarAnimations, TakesTheVehicleAmongItsAncestors) {
    CarRig car;
    EXPECT_EQ(car.animations.vehicle.Get(), &car.vehicle);
}

// A tween started between frames advances 1/60 s with each frame that follows.
constexpr int kShrinkFrames = 90;

TEST(VehicleAnimations, TheEndOfTheRoadShrinksForOneAndAHalfSecondsThenDestroysTheVehicle) {
    CarRig car;
    // A Ref turns false once its target is destroyed, so it can still be asked at the end, when
    // the plain reference in the rig no longer may be used.
    const engine::Ref<Vehicle> vehicle(car.vehicle);
    car.tw.Step();
    car.vehicle.ApproachFinalDestination();
    car.tw.Step(kShrinkFrames / 2);
    // Half way through, InQuart gives 0.5^4 = 0.0625, so the scale is 0.9375.
    EXPECT_NEAR(car.body.transform().localScale().x, 1.0F - EvaluateEase(Ease::InQuart, 0.5F), 1e-4F);
    // Stops one frame short of the end: at frame 89 of 90 the scale is still about 0.044.
    car.tw.Step(kShrinkFrames / 2 - 1);
    ASSERT_TRUE(vehicle) << "alive while shrinking";
    EXPECT_GT(car.ScaleY(), 0.0F);
    car.tw.Step();
    EXPECT_EQ(car.ScaleY(), 0.0F);
    ASSERT_TRUE(vehicle) << "destroyed 0.01 s after the shrink, not with it";
    // Frame 91 lies at 1.517 seconds, the first one past 1.51, where the destruction is due.
    car.tw.Step();
    EXPECT_FALSE(vehicle);
}

// The body's height over the first frames after a tap, with a second tap after frame againAt (if any).
std::vector<float> ClickHeights(int againAt) {
    // Twelve frames are the 0.2 seconds a punch lasts. The height is stored before the second tap,
    // so the recorded frame itself cannot be affected by it. An againAt of -1 matches no frame and
    // gives the single-tap curve.
    CarRig car;
    car.tw.Step();
    car.vehicle.OnClick();
    std::vector<float> heights;
    for (int frame = 0; frame < 12; ++frame) {
        car.tw.Step();
        heights.push_back(car.ScaleY());
        if (frame == againAt) {
            car.vehicle.OnClick();
        }
    }
    EXPECT_FALSE(car.animations.isPunchAnimTweening);
    car.vehicle.OnClick();
    car.tw.Step(3);
    EXPECT_GT(car.ScaleY(), 1.0F) << "a tap after the punch punches again";
    return heights;
}

TEST(VehicleAnimations, ATapDuringAClickPunchDoesNotRestartIt) {
    const std::vector<float> single = ClickHeights(-1);
    EXPECT_GT(*std::max_element(single.begin(), single.end()), 1.2F)
        << "the punch stretches the body upwards";
    EXPECT_EQ(single.back(), 1.0F) << "over after 0.2 s";
    // Both runs step through identical frame times, so an ignored second tap must leave the curves
    // equal to the last bit; a restarted punch would shift the later heights.
    EXPECT_EQ(ClickHeights(2), single);
}

TEST(VehicleAnimations, PopPunchesThenSettlesOnTheInitialScale) {
    CarRig car;
    // A scale other than one tells the two possible resting values apart: a punch that settled on
    // the default scale instead of initialScale would end at 1.
    car.animations.initialScale = glm::vec3(2.0F);
    car.body.transform().SetLocalScale(glm::vec3(2.0F));
    car.tw.Step();
    car.animations.Pop();
    car.tw.StepSeconds(0.05);
    EXPECT_GT(car.ScaleY(), 2.0F);
    car.tw.StepSeconds(0.12);
    EXPECT_EQ(car.body.transform().localScale(), glm::vec3(2.0F));
}

TEST(CarAnimations, ADisabledBodyIgnoresTheVehicle) {
    CarRig car;
    car.tw.Step();
    // Disabled only after a frame in which it was live, so the test covers switching off reactions
    // that were already set up. Two seconds are more than the 1.51 that the shrink and destruction
    // would need.
    car.animations.SetEnabled(false);
    car.vehicle.OnClick();
    car.vehicle.ApproachFinalDestination();
    car.tw.StepSeconds(2.0);
    EXPECT_EQ(car.ScaleY(), 1.0F);
    EXPECT_TRUE(car.root.activeSelf());
    EXPECT_FALSE(car.vehicle.IsDestroyRequested());
}

TEST(VehicleAnimations, RemovingTheAnimationsTakesTheVehicleWithIt) {
    CarRig car;
    const engine::Ref<Vehicle> vehicle(car.vehicle);
    car.tw.Step();
    // Only the component is destroyed, not its object, yet the vehicle on the parent has to go as
    // well.
    car.tw->Destroy(car.animations);
    car.tw.Step(2);
    EXPECT_FALSE(vehicle);
}

// An aircraft: the vehicle on the root, the body with its animations, and the model, spawned under the
// body's gfx a little after the aircraft appears, with two propellers and a landing gear.
struct AircraftRig {
    // The animations member is initialised by a function that uses the body and the vehicle, so it
    // has to stay below them. The part pointers remain null until SpawnModel is called.
    TestWorld tw;
    engine::SceneObject& root = tw->CreateObject("Aircraft");
    Aircraft& vehicle = *root.AddComponent<Aircraft>();
    engine::SceneObject& body = Child(root, "Body");
    engine::SceneObject& gfx = Child(body, "Gfx");
    AircraftAnimations& animations = AddAnimations();
    Propeller* left = nullptr;
    Propeller* right = nullptr;
    LandingGear* gear = nullptr;

    // Authored before the body comes alive, as a template's fields are.
    AircraftAnimations& AddAnimations() {
        // On an active object the component would come alive inside AddComponent, before its
        // vehicle is assigned. Switching the body off first and on again afterwards makes the
        // reference visible from the start.
        body.SetActive(false);
        auto* added = body.AddComponent<AircraftAnimations>();
        added->vehicle = vehicle;
        body.SetActive(true);
        return *added;
    }
    // Kept apart from construction so a test can choose when the model appears; it must be in
    // place before the half second is over to be collected.
    void SpawnModel() {
        engine::SceneObject& model = Child(gfx, "Model");
        left = Child(model, "Left").AddComponent<Propeller>();
        right = Child(model, "Right").AddComponent<Propeller>();
        gear = Child(model, "Gear").AddComponent<LandingGear>();
        gear->targetRotation = {90.0F, 0.0F, 0.0F};
    }
};

// The propeller's turn about its local z axis, in degrees, from its local x axis.
float SpinDegrees(const Propeller& propeller) {
    const glm::vec3 x = propeller.transform().localRotation() * glm::vec3(1.0F, 0.0F, 0.0F);
    return glm::degrees(std::atan2(x.y, x.x));
}

// Degrees turned over the next frame, taken the short way (all rates here are below 180 per frame).
float TurnOverOneFrame(TestWorld& tw, const Propeller& propeller) {
    const float before = SpinDegrees(propeller);
    tw.Step();
    float turned = SpinDegrees(propeller) - before;
    // Undoes the wrap of the angle: from 170 to -160 the raw difference is -330, which becomes the
    // 30 degrees really turned.
    while (turned > 180.0F) {
        turned -= 360.0F;
    }
    while (turned < -180.0F) {
        turned += 360.0F;
    }
    return turned;
}

TEST(AircraftAnimations, CollectsTheModelsPartsHalfASecondAfterTheFirstFrame) {
    AircraftRig aircraft;
    aircraft.tw.Step();
    // The model comes one frame late on purpose. The checks at about 0.47 and 0.57 seconds then
    // bracket the moment of collection.
    aircraft.SpawnModel();
    aircraft.tw.StepSeconds(0.45);
    EXPECT_FALSE(aircraft.animations.isInitialized);
    EXPECT_TRUE(aircraft.animations.propeller.empty());

    aircraft.tw.StepSeconds(0.1);
    ASSERT_TRUE(aircraft.animations.isInitialized);
    EXPECT_EQ(aircraft.animations.propeller.size(), 2U);
    ASSERT_EQ(aircraft.animations.landingGears.size(), 1U);
    EXPECT_TRUE(aircraft.left->isRotating);
    EXPECT_TRUE(aircraft.right->isRotating);
    EXPECT_NEAR(aircraft.gear->transform().localEulerAngles().x, 90.0F, 1e-3F) << "retracted at once";
    // One turn in 0.2 seconds is 1800 degrees a second, or 30 a frame. Reaching that in the first
    // measured frame shows that the spin-up is skipped for an aircraft that appears in flight.
    EXPECT_NEAR(TurnOverOneFrame(aircraft.tw, *aircraft.left), 30.0F, 0.5F)
        << "already at full spin: a turn every 0.2 s";
}

TEST(AircraftAnimations, PropellersSpinDownAtTheStandAndUpAgainWhenLeaving) {
    AircraftRig aircraft;
    aircraft.SpawnModel();
    aircraft.tw.StepSeconds(0.6);
    ASSERT_TRUE(aircraft.animations.isInitialized);

    aircraft.vehicle.OnArrivedAtSpot.Invoke();
    EXPECT_FALSE(aircraft.left->isRotating);
    const float early = std::abs(TurnOverOneFrame(aircraft.tw, *aircraft.left));
    aircraft.tw.StepSeconds(1.0);
    // A second arrival one second into the spin-down. Had it started the three seconds anew, the
    // propeller would still be turning at the check for standstill.
    aircraft.vehicle.OnArrivedAtSpot.Invoke();
    aircraft.tw.StepSeconds(1.5);
    const float late = std::abs(TurnOverOneFrame(aircraft.tw, *aircraft.left));
    EXPECT_GT(early, late) << "slowing down";
    aircraft.tw.StepSeconds(0.5);
    // Exactly zero, not nearly: once the spin-down is over nothing may write the rotation any
    // more.
    EXPECT_EQ(TurnOverOneFrame(aircraft.tw, *aircraft.left), 0.0F)
        << "standing still 3 s after the first arrival: a repeated arrival does not restart the spin-down";

    aircraft.vehicle.OnLeavingFromSpot.Invoke();
    EXPECT_TRUE(aircraft.right->isRotating);
    const float starting = std::abs(TurnOverOneFrame(aircraft.tw, *aircraft.right));
    aircraft.tw.StepSeconds(2.0);
    const float faster = std::abs(TurnOverOneFrame(aircraft.tw, *aircraft.right));
    EXPECT_LT(starting, faster) << "spinning up";
    aircraft.tw.StepSeconds(1.0);
    // Measured twice in a row, so the handover from spin-up to steady rotation must leave an even
    // rate behind it.
    EXPECT_NEAR(TurnOverOneFrame(aircraft.tw, *aircraft.right), 30.0F, 0.5F);
    EXPECT_NEAR(TurnOverOneFrame(aircraft.tw, *aircraft.right), 30.0F, 0.5F);
}

TEST(AircraftAnimations, TheAircraftsGearTriggersSwingTheGearsOverTheirDuration) {
    AircraftRig aircraft;
    aircraft.SpawnModel();
    aircraft.tw.StepSeconds(0.6);
    aircraft.vehicle.OpenLandingGear();
    aircraft.tw.StepSeconds(0.4);
    EXPECT_GT(aircraft.gear->transform().localEulerAngles().x, 1.0F) << "still swinging";
    aircraft.tw.StepSeconds(0.45);
    // Compares where the forward axis points instead of the angle, since a rotation a hair below
    // zero may read as almost 360 degrees.
    EXPECT_NEAR(
        glm::length(aircraft.gear->transform().localRotation() * glm::vec3(0, 0, 1) - glm::vec3(0, 0, 1)),
        0.0F, 1e-4F);
    aircraft.vehicle.CloseLandingGear();
    aircraft.tw.StepSeconds(0.85);
    EXPECT_NEAR(aircraft.gear->transform().localEulerAngles().x, 90.0F, 1e-2F);
}

TEST(AircraftAnimations, EveryBoardedPassengerPopsTheBody) {
    AircraftRig aircraft;
    aircraft.SpawnModel();
    aircraft.tw.StepSeconds(0.6);
    aircraft.vehicle.OnPassengerBoarded.Invoke();
    aircraft.tw.StepSeconds(0.05);
    // The lift is seen 0.05 seconds in, and 0.17 seconds after boarding the scale must again be
    // exactly one, with no remainder that could add up over many passengers.
    EXPECT_GT(aircraft.body.transform().localScale().x, 1.0F);
    aircraft.tw.StepSeconds(0.12);
    EXPECT_EQ(aircraft.body.transform().localScale(), glm::vec3(1.0F))
        << "back on the scale it was collected at";
}

TEST(AircraftAnimations, TouchdownSquashesTheBodyAndFlagsThePropellers) {
    AircraftRig aircraft;
    aircraft.SpawnModel();
    aircraft.tw.StepSeconds(0.6);
    // Clears the rotating flag first; otherwise it would already be true from initialisation and
    // the check after touchdown would prove nothing.
    aircraft.left->StopRotate();
    aircraft.vehicle.Touchdown();
    EXPECT_TRUE(aircraft.left->isRotating);
    aircraft.tw.StepSeconds(0.1);
    EXPECT_LT(aircraft.body.transform().localScale().y, 1.0F);
    aircraft.tw.StepSeconds(0.35);
    EXPECT_EQ(aircraft.body.transform().localScale(), glm::vec3(1.0F));
}

TEST(AircraftAnimations, TheEndOfTheRoadDestroysTheAircraft) {
    AircraftRig aircraft;
    const engine::Ref<Vehicle> vehicle(aircraft.vehicle);
    aircraft.SpawnModel();
    aircraft.tw.StepSeconds(0.6);
    aircraft.vehicle.ApproachFinalDestination();
    // Just before and just after the 1.51 seconds that shrinking and destruction take together, so
    // an aircraft is held to the same timing as a car.
    aircraft.tw.StepSeconds(1.45);
    EXPECT_TRUE(vehicle);
    aircraft.tw.StepSeconds(0.1);
    EXPECT_FALSE(vehicle);
}

} // namespace
