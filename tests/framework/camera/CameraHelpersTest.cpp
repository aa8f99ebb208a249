/*
 * Checks the camera helpers on small worlds built in code: the zoom limit taken from the screen's
 * shape, the ray that carries the audio listener to what the camera sees, and desktop panning and
 * wheel zoom. Tests that need a world build their own, set a lens angle, position or input, and
 * then read the outcome from the scene objects. Panning, wheel zoom and the listener's position
 * show up after a step, so a check placed before one would read the old state. ListenerRig and
 * ControlRig own their world and hold raw pointers into it, which are valid for as long as the rig
 * lives.
 */
#include "engine/camera/PinchZoomController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Screen.h"
#include "framework/camera/CameraControl.h"
#include "framework/camera/CameraController.h"
#include "framework/camera/FOVChanger.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ExpectNear;
using testsupport::TestWorld;
using VelmoraGame::CameraSystem::CameraControl;
using VelmoraGame::CameraSystem::CameraController;
using VelmoraGame::CameraSystem::FOVChanger;

// The limit depends on width / height and is held flat beyond the outer keys. For example, 1080 /
// 2340 is about 0.46, below the first key at 9 / 18.5 (about 0.486), so it gets 50, while 2048 /
// 1536 is about 1.33, past the last key, and gets 40. A height of zero has to give the tall-screen
// value of 50 as well.
TEST(FOVChanger, TheScreensShapeSetsTheWidestZoom) {
    struct Case {
        int width;
        int height;
        float widest;
    };
    const Case cases[] = {
        {1080, 1920, 45.0F}, {1536, 2048, 40.0F}, {1080, 2340, 50.0F}, {1125, 2436, 50.0F},
        {720, 1480, 50.0F},  {2048, 1536, 40.0F}, {1000, 0, 50.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        TestWorld tw;
        engine::Screen::Set(tw.world(), {c.width, c.height, 400.0F, 60.0});
        engine::SceneObject& object = tw->CreateObject("Zoom Camera");
        // The object stays inactive until the screen size is set and both components are in place.
        // zoomMax is read right after activation with no step between, so everything it depends on
        // must be ready by then.
        object.SetActive(false);
        auto* pinch = object.AddComponent<engine::PinchZoomController>();
        auto* changer = object.AddComponent<FOVChanger>();
        object.SetActive(true);
        EXPECT_EQ(changer->pinch.Get(), pinch);
        EXPECT_NEAR(pinch->zoomMax, c.widest, 1e-4F);
    }
}

TEST(FOVChanger, BetweenKeysTheCurveBlendsSmoothly) {
    const engine::AnimationCurve curve = FOVChanger::DefaultCurve();
    const float tall = 9.0F / 18.5F;
    const float phone = 9.0F / 16.0F;
    const float tablet = 1024.0F / 1366.0F;
    // Halfway between two keys the value is the mean of both: (50 + 45) / 2 = 47.5 here, and (45 +
    // 40) / 2 = 42.5 for the next pair.
    EXPECT_NEAR(curve.Evaluate((tall + phone) / 2.0F), 47.5F, 1e-3F);
    EXPECT_NEAR(curve.Evaluate((phone + tablet) / 2.0F), 42.5F, 1e-3F);
    float previous = curve.Evaluate(tall);
    // Walks the whole key range in steps of 0.01 and compares neighbouring samples, so a bump
    // between the keys would be caught even though the midpoints above are right. The 1e-4 slack
    // absorbs float rounding.
    for (float aspect = tall; aspect <= tablet; aspect += 0.01F) {
        const float value = curve.Evaluate(aspect);
        EXPECT_LE(value, previous + 1e-4F) << "never widens as the screen gets wider";
        previous = value;
    }
}

// The changer is alone on its object, so its pinch reference stays empty, and it must get through
// activation and a full step in that state.
TEST(FOVChanger, WithoutAPinchControlNothingHappens) {
    TestWorld tw;
    engine::SceneObject& object = tw->CreateObject("Plain");
    auto* changer = object.AddComponent<FOVChanger>();
    tw.Step();
    EXPECT_FALSE(changer->pinch);
}

// A virtual camera looking along +z from the origin, with a wall across its view.
struct ListenerRig {
    TestWorld tw;
    engine::VirtualCamera* camera = nullptr;
    engine::SceneObject* listener = nullptr;
    engine::SceneObject* wall = nullptr;

    ListenerRig() {
        engine::SceneObject& lens = tw->CreateObject("Main Virtual Camera");
        camera = lens.AddComponent<engine::VirtualCamera>();
        listener = &tw->CreateObject("Listener");
        wall = &tw->CreateObject("Wall");
        // The wall is 0.01 thick along z, so its near face lies 0.005 in front of the distance
        // asked for. That is why hits are compared with a tolerance of 0.02 and not exactly.
        wall->AddComponent<engine::BoxCollider>()->size = {50.0F, 50.0F, 0.01F};
        CameraController* controller = CameraController::Instance();
        controller->cam = camera;
        controller->audioListener = listener;
    }

    // The physics world sees a moved collider after the frame's animation, so the ray meets it in the
    // frame after.
    void PlaceWall(float distance) {
        // Moves the wall along the view axis and then steps twice. With a single step the ray
        // would still be tested against the collider's old place.
        wall->transform().SetPosition({0.0F, 0.0F, distance});
        tw.Step(2);
    }
    // Holds only while the camera stands at z = 0: a ray that hits nothing leaves the listener on
    // the camera, so z stays 0. A test that moves the camera has to compare positions itself.
    bool Reached() const { return listener->transform().position().z > 0.0F; }
};

TEST(CameraController, TheListenerRayReachesFartherTheNarrowerTheView) {
    EXPECT_NEAR(CameraController::RayLength(45.0F), 100.0F, 1e-3F);
    EXPECT_NEAR(CameraController::RayLength(20.0F), 250.0F, 1e-3F);
    EXPECT_NEAR(CameraController::RayLength(60.0F), 10.0F, 1e-3F);
    EXPECT_LT(CameraController::RayLength(62.0F), 0.0F);
    struct Case {
        float fieldOfView;
        float wallDistance;
        bool reached;
    };
    // Walls are placed one unit short of and one unit past the computed length. At 70 degrees the
    // length is -50, so even a wall at 0.5 is not reached.
    const Case cases[] = {
        {20.0F, 249.0F, true}, {20.0F, 251.0F, false}, {45.0F, 99.0F, true}, {45.0F, 101.0F, false},
        {60.0F, 9.0F, true},   {60.0F, 11.0F, false},  {70.0F, 0.5F, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fieldOfView << " degrees, wall at " << c.wallDistance);
        // A fresh rig for each case keeps the listener's place from the previous wall out of the
        // result.
        ListenerRig rig;
        rig.camera->fieldOfView = c.fieldOfView;
        rig.PlaceWall(c.wallDistance);
        EXPECT_EQ(rig.Reached(), c.reached);
        if (c.reached) {
            EXPECT_NEAR(rig.listener->transform().position().z, c.wallDistance, 0.02F);
        } else {
            ExpectNear(rig.listener->transform().position(), rig.camera->transform().position());
        }
    }
}

TEST(CameraController, OnlyTheDefaultLayerStopsTheRay) {
    ListenerRig rig;
    rig.camera->transform().SetPosition({0.0F, 0.0F, -5.0F});
    // At 30 degrees the ray is 370 - 180 = 190 long and the wall will be 25 away from the camera,
    // so distance cannot explain a miss; the layer is the one thing that differs between the two
    // checks.
    rig.camera->fieldOfView = 30.0F;
    rig.wall->SetLayer(engine::LayerMask::NameToLayer("Water"));
    rig.PlaceWall(20.0F);
    ExpectNear(rig.listener->transform().position(), {0.0F, 0.0F, -5.0F});
    // Layer 0 is the default layer. The wall itself has not moved, yet two steps are run again
    // before the ray is expected to meet it.
    rig.wall->SetLayer(0);
    rig.tw.Step(2);
    EXPECT_NEAR(rig.listener->transform().position().z, 20.0F, 0.02F);
}

// Keyboard pan and wheel zoom over a target at the origin, bounds (-10, -10) to (10, 10).
struct ControlRig {
    TestWorld tw;
    engine::VirtualCamera* camera = nullptr;
    engine::SceneObject* target = nullptr;
    CameraControl* control = nullptr;

    ControlRig() {
        target = &tw->CreateObject("Camera Target");
        // The height of 3 is there to be preserved: panning works on x and z, and the tests check
        // that y comes through unchanged.
        target->transform().SetPosition({0.0F, 3.0F, 0.0F});
        engine::SceneObject& object = tw->CreateObject("Desktop Camera");
        camera = object.AddComponent<engine::VirtualCamera>();
        camera->fieldOfView = 60.0F;
        control = object.AddComponent<CameraControl>();
        control->virtualCamera = camera;
        control->targetObject = target;
    }
    engine::InputSystem& input() { return *tw->GetSystem<engine::InputSystem>(); }
};

// Bounds the distance from both sides: more than 7.5 shows that the key really moved the target,
// and no more than 10 shows that the border stopped it.
TEST(CameraControl, TheKeyboardPansAtItsSpeed) {
    ControlRig rig;
    rig.input().PressKey(engine::Key::D);
    rig.tw.StepSeconds(1.0);
    rig.input().ReleaseKey(engine::Key::D);
    rig.tw.Step();
    const float x = rig.target->transform().position().x;
    // The axis eases in over a third of a second, so a little under 20 units in a second.
    EXPECT_GT(x, 15.0F * 0.5F);
    EXPECT_LE(x, 10.0F) << "bounded";
    EXPECT_FLOAT_EQ(rig.target->transform().position().y, 3.0F);
}

TEST(CameraControl, TheTargetNeverLeavesTheBoundaryAlsoAtLargeFrameTimes) {
    ControlRig rig;
    // At this speed a full axis covers about 16,667 units in a frame of 1/60 second, so the border
    // has to hold against steps far larger than the area itself.
    rig.control->panSpeed = 1.0e6F;
    struct Case {
        engine::Key horizontal;
        engine::Key vertical;
        glm::vec3 corner;
    };
    const Case cases[] = {
        {engine::Key::D, engine::Key::W, {10.0F, 3.0F, 10.0F}},
        {engine::Key::A, engine::Key::S, {-10.0F, 3.0F, -10.0F}},
        {engine::Key::D, engine::Key::S, {10.0F, 3.0F, -10.0F}},
    };
    for (const Case& c : cases) {
        rig.input().PressKey(c.horizontal);
        rig.input().PressKey(c.vertical);
        for (const double frame : {1.0 / 60.0, 0.25, 2.0, 30.0}) {
            // Called through the arrow, Step takes the frame's length in seconds; called on the
            // TestWorld itself, as at the end of the loop, it takes a number of steps.
            rig.tw->Step(frame);
            const glm::vec3 position = rig.target->transform().position();
            EXPECT_GE(position.x, -10.0F);
            EXPECT_LE(position.x, 10.0F);
            EXPECT_GE(position.z, -10.0F);
            EXPECT_LE(position.z, 10.0F);
        }
        ExpectNear(rig.target->transform().position(), c.corner);
        rig.input().ReleaseKey(c.horizontal);
        rig.input().ReleaseKey(c.vertical);
        // Gives the released axes time to settle before the next case presses the opposite keys;
        // leftover input would pull the target away from the expected corner.
        rig.tw.Step(30);
    }
}

// No key is pressed, so the limit must apply on every update and not just when panning. x goes
// from 40 to 10 and z from -25 to -10, while y keeps its 1.
TEST(CameraControl, ATargetOutsideTheBoundaryIsBroughtInsideAtOnce) {
    ControlRig rig;
    rig.target->transform().SetPosition({40.0F, 1.0F, -25.0F});
    rig.tw.Step();
    ExpectNear(rig.target->transform().position(), {10.0F, 1.0F, -10.0F});
}

TEST(CameraControl, TheWheelZoomsTheLensWithinItsLimits) {
    ControlRig rig;
    struct Case {
        float notches;
        float fieldOfView;
    };
    // One notch moves the wheel axis by 0.1, so 1 degree at a zoom speed of 10.
    const Case cases[] = {{5.0F, 55.0F}, {-20.0F, 75.0F}, {-100.0F, 100.0F}, {200.0F, 20.0F}};
    // The cases build on each other, so their order matters. From 60, 5 notches give 55, then -20
    // give 75; -100 would give 175 and stops at 100, and 200 would give -100 and stops at 20.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notches);
        rig.input().ScrollWheel(c.notches);
        rig.tw.Step();
        EXPECT_NEAR(rig.camera->fieldOfView, c.fieldOfView, 1e-3F);
    }
    rig.tw.Step(5);
    EXPECT_NEAR(rig.camera->fieldOfView, 20.0F, 1e-3F) << "no wheel, no zoom";
}

} // namespace
