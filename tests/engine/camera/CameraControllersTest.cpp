/*
 * Drives the pinch and drag camera controls with simulated gestures and compares the result with
 * geometry or ratios worked out separately. A rig builds a small world with one control, a gesture
 * is queued on that world's input system, and stepping the world lets the control consume it. The
 * checks must come after enough frames for the gesture to finish. Limits are also changed without
 * a gesture, to show that the controls apply them on a plain frame.
 */
#include "engine/camera/Camera.h"
#include "engine/camera/DragCameraController.h"
#include "engine/camera/PinchZoomController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace {

using testsupport::ExpectNear;
using testsupport::TestWorld;

constexpr float kTolerance = 1e-2F;
// Half of the 1125 by 2436 test screen.
const glm::vec2 kScreenCentre{562.5F, 1218.0F};

engine::InputSystem& InputOf(TestWorld& tw) {
    return *tw->GetSystem<engine::InputSystem>();
}

// A virtual camera with its pinch control, zoom clamp [20, 60], starting at 40 degrees.
struct PinchRig {
    TestWorld tw;
    engine::VirtualCamera* camera = nullptr;
    engine::PinchZoomController* pinch = nullptr;

    PinchRig() {
        engine::SceneObject& object = tw->CreateObject("Zoom Camera");
        // The object stays inactive until the zoom and its limits are set, so the control goes
        // live with the rig's values rather than its defaults.
        object.SetActive(false);
        camera = object.AddComponent<engine::VirtualCamera>();
        pinch = object.AddComponent<engine::PinchZoomController>();
        pinch->zoom = 40.0F;
        pinch->zoomMin = 20.0F;
        pinch->zoomMax = 60.0F;
        object.SetActive(true);
    }
};

TEST(PinchZoomController, SpreadingNarrowsAndPinchingWidensTheLensByTheRatio) {
    struct Case {
        float startSpread;
        float endSpread;
        float zoom;
    };
    // The zoom is multiplied by start spread over end spread: 40 * 200 / 250 = 32, 40 * 400 / 320
    // = 50, and an unchanged spread leaves 40.
    const Case cases[] = {{200.0F, 250.0F, 32.0F}, {400.0F, 320.0F, 50.0F}, {300.0F, 300.0F, 40.0F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endSpread);
        PinchRig rig;
        InputOf(rig.tw).Pinch(kScreenCentre, c.startSpread, c.endSpread, 5);
        // The gesture tests step three frames more than the count they pass to the gesture, so its
        // end has been handled before the checks.
        rig.tw.Step(8);
        EXPECT_NEAR(rig.pinch->zoom, c.zoom, 0.01F);
        EXPECT_FLOAT_EQ(rig.camera->fieldOfView, rig.pinch->zoom);
    }
}

TEST(PinchZoomController, TheZoomNeverLeavesItsClamp) {
    PinchRig rig;
    // Unclamped, this would give 40 * 100 / 900, about 4.4, so the lower limit has to hold.
    InputOf(rig.tw).Pinch(kScreenCentre, 100.0F, 900.0F, 10);
    rig.tw.Step(13);
    EXPECT_FLOAT_EQ(rig.pinch->zoom, 20.0F);
    // Starting from the clamped 20, the ratio of 18 would reach 360, well over the upper limit.
    InputOf(rig.tw).Pinch(kScreenCentre, 900.0F, 50.0F, 10);
    rig.tw.Step(13);
    EXPECT_FLOAT_EQ(rig.pinch->zoom, 60.0F);
    // A lowered upper limit holds the zoom at once, without a gesture.
    rig.pinch->zoomMax = 45.0F;
    rig.tw.Step();
    EXPECT_FLOAT_EQ(rig.pinch->zoom, 45.0F);
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 45.0F);
}

TEST(PinchZoomController, TheWheelZoomsByItsSensitivityPerNotch) {
    PinchRig rig;
    rig.pinch->wheelSensitivity = 0.25F;
    // One notch divides the zoom by 1 + sensitivity: 40 / 1.25 = 32.
    InputOf(rig.tw).ScrollWheel(1.0F);
    rig.tw.Step();
    EXPECT_NEAR(rig.pinch->zoom, 32.0F, 1e-3F);
    // Notches compound and a negative one widens: 32 * 1.25 * 1.25 = 50. A plain sum of the two
    // steps would give another value.
    InputOf(rig.tw).ScrollWheel(-2.0F);
    rig.tw.Step();
    EXPECT_NEAR(rig.pinch->zoom, 50.0F, 1e-3F);
    // At a sensitivity of 0 the factor is 1, so any number of notches leaves the zoom alone.
    rig.pinch->wheelSensitivity = 0.0F;
    InputOf(rig.tw).ScrollWheel(3.0F);
    rig.tw.Step();
    EXPECT_NEAR(rig.pinch->zoom, 50.0F, 1e-3F);
}

TEST(PinchZoomController, CrossedLimitsStillClampInsideTheSpanBetweenThem) {
    PinchRig rig;
    rig.pinch->zoomMin = 50.0F;
    rig.pinch->zoomMax = 30.0F;
    rig.tw.Step();
    // With the limits swapped the span is still 30 to 50, so 40 is inside it and stays. Clamping
    // with the raw limits would push it to one of the ends.
    EXPECT_FLOAT_EQ(rig.pinch->zoom, 40.0F);
    EXPECT_FLOAT_EQ(rig.pinch->ClampZoom(10.0F), 30.0F);
    EXPECT_FLOAT_EQ(rig.pinch->ClampZoom(70.0F), 50.0F);
}

// The main camera 20 units over the ground, tilted down 60 degrees, panned by its own drag control.
struct DragRig {
    TestWorld tw;
    engine::Camera* camera = nullptr;
    engine::DragCameraController* drag = nullptr;

    DragRig() {
        engine::SceneObject& object = tw->CreateObject("Main Camera");
        object.SetTag("MainCamera");
        object.transform().SetPosition({0.0F, 20.0F, -10.0F});
        object.transform().SetEulerAngles({60.0F, 0.0F, 0.0F});
        camera = object.AddComponent<engine::Camera>();
        drag = object.AddComponent<engine::DragCameraController>();
    }

    // Intersects the ray through a screen point with the plane y = 0, and returns nothing for a
    // ray that is level or climbs. Tests dereference the result unchecked, so they need a point
    // that looks down; at this tilt even the top edge of the screen does.
    std::optional<glm::vec3> GroundUnder(const glm::vec2& screenPoint) const {
        const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
        if (ray.direction.y >= 0.0F) {
            return std::nullopt;
        }
        // Solves origin.y + t * direction.y = 0 for t; the direction is negative here, so t is
        // positive while the camera is above the ground.
        return ray.GetPoint(-ray.origin.y / ray.direction.y);
    }
    glm::vec3 Position() const { return camera->transform().position(); }
};

TEST(DragCameraController, TheGroundStaysUnderTheFinger) {
    const glm::vec2 ends[] = {{900.0F, 1218.0F}, {562.5F, 500.0F}, {100.0F, 2000.0F}};
    for (const glm::vec2& end : ends) {
        SCOPED_TRACE(testing::Message() << end.x << ", " << end.y);
        DragRig rig;
        // Must be read before the drag, because the camera's move changes what lies under each
        // screen point.
        const glm::vec3 grabbed = *rig.GroundUnder(kScreenCentre);
        InputOf(rig.tw).Drag(kScreenCentre, end, 6);
        rig.tw.Step(9);
        ExpectNear(*rig.GroundUnder(end), grabbed, kTolerance);
        EXPECT_FLOAT_EQ(rig.Position().y, 20.0F) << "panning keeps the height";
    }
}

TEST(DragCameraController, SensitivityScalesThePanAndAnotherTargetCanBeMoved) {
    DragRig rig;
    engine::SceneObject& pivot = rig.tw->CreateObject("Pivot");
    rig.drag->target = &pivot;
    rig.drag->sensitivity = 2.0F;
    const glm::vec3 grabbed = *rig.GroundUnder(kScreenCentre);
    const glm::vec2 end{800.0F, 1218.0F};
    const glm::vec3 released = *rig.GroundUnder(end);
    InputOf(rig.tw).Drag(kScreenCentre, end, 4);
    rig.tw.Step(7);
    // The pivot starts at the origin, so its position is the whole pan. The camera does not move,
    // so both ground points stay valid throughout the drag and their difference, doubled, is the
    // expected path.
    ExpectNear(pivot.transform().position(), (grabbed - released) * 2.0F, kTolerance);
    SCOPED_TRACE("the camera itself stays");
    ExpectNear(rig.Position(), {0.0F, 20.0F, -10.0F}, kTolerance);
}

TEST(DragCameraController, AGoneTargetLeavesEverythingWhereItIs) {
    DragRig rig;
    engine::SceneObject& pivot = rig.tw->CreateObject("Pivot");
    rig.drag->target = &pivot;
    rig.tw->Destroy(pivot);
    // Lets the destruction complete before the drag begins. The control must then do nothing, not
    // fall back to moving its own camera.
    rig.tw.Step();
    InputOf(rig.tw).Drag(kScreenCentre, {900.0F, 900.0F}, 4);
    rig.tw.Step(7);
    ExpectNear(rig.Position(), {0.0F, 20.0F, -10.0F}, kTolerance);
}

TEST(DragCameraController, TooFewFingersDoNotPan) {
    DragRig rig;
    // The simulated drag uses one finger, which is below the required count.
    rig.drag->requiredFingerCount = 2;
    InputOf(rig.tw).Drag(kScreenCentre, {900.0F, 900.0F}, 4);
    rig.tw.Step(7);
    ExpectNear(rig.Position(), {0.0F, 20.0F, -10.0F}, kTolerance);
}

TEST(DragCameraController, TheAreaBoxConfinesThePanAlsoWhenTheBoxShrinks) {
    DragRig rig;
    engine::SceneObject& border = rig.tw->CreateObject("Border");
    border.transform().SetPosition({0.0F, 2.5F, -5.0F});
    auto* box = border.AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {10.0F, 5.0F, 20.0F};
    rig.drag->area = box;
    // Far to the left and down the screen: pans right and forward, well past the box.
    InputOf(rig.tw).Drag(kScreenCentre, {-3000.0F, -2000.0F}, 6);
    rig.tw.Step(9);
    // The box is centred on x 0 and z -5 with half sizes 5 and 10, so its far corner is at x 5 and
    // z 5. The height stays 20 although the box ends at 5: only x and z are confined.
    ExpectNear(rig.Position(), {5.0F, 20.0F, 5.0F}, kTolerance);
    // Half sizes of 2 put the corner at x 2 and z -5 + 2 = -3. No finger is down, so the
    // confinement has to run on each frame and not only while panning.
    box->size = {4.0F, 5.0F, 4.0F};
    rig.tw.Step();
    ExpectNear(rig.Position(), {2.0F, 20.0F, -3.0F}, kTolerance);
}

TEST(DragCameraController, ATurnedBoxConfinesInItsOwnAxes) {
    DragRig rig;
    engine::SceneObject& border = rig.tw->CreateObject("Border");
    border.transform().SetEulerAngles({0.0F, 90.0F, 0.0F});
    auto* box = border.AddComponent<engine::BoxCollider>();
    // The half sizes are 1 along the box's x and 4 along its z. After the turn these limit world z
    // to 1 and world x to 4, while the height of 3 passes through unchanged.
    box->size = {2.0F, 1.0F, 8.0F};
    rig.drag->area = box;
    // Turned a quarter round, the box's 8-unit side runs along world x.
    ExpectNear(rig.drag->Confine({10.0F, 3.0F, 10.0F}), {4.0F, 3.0F, 1.0F}, kTolerance);
}

} // namespace
