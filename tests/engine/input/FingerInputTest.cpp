/*
 * Injects touches into the InputSystem and checks how they become fingers, taps, world taps, UI
 * clicks and gestures. Injected input takes effect in later steps: a drag spends one frame on the
 * press, one on each move and one on the release, and a lifted finger stays listed for the frame
 * of its release. Where a press began decides whether it belongs to the UI or to the world. The
 * counters and scene records are declared before the TestWorld because listeners inside the world
 * hold references to them.
 */
#include "engine/input/Gestures.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiBuilders.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Finger;
using testsupport::TestWorld;

engine::InputSystem& InputOf(TestWorld& tw) {
    return *tw->GetSystem<engine::InputSystem>();
}

// Counts the notifications of the input system.
struct TapCounts {
    int downs = 0;
    int ups = 0;
    int taps = 0;
    int worldTaps = 0;
    bool lastTapOverUi = false;
};

// The listeners keep a reference to counts and are not removed here, so counts must live as long
// as input can still notify.
void Count(engine::InputSystem& input, TapCounts& counts) {
    input.onFingerDown.Add(engine::Listener<const Finger&>::Function([&](const Finger&) { ++counts.downs; }));
    input.onFingerUp.Add(engine::Listener<const Finger&>::Function([&](const Finger&) { ++counts.ups; }));
    input.onFingerTap.Add(engine::Listener<const Finger&>::Function([&](const Finger& finger) {
        ++counts.taps;
        counts.lastTapOverUi = finger.IsOverUi();
    }));
    input.onWorldTap.Add(
        engine::Listener<const Finger&>::Function([&](const Finger&) { ++counts.worldTaps; }));
}

// framesUntilDone is the number of steps up to and including the release, so that the up and tap
// notifications have come when the counts are compared. A drag with 3 moves needs 1 + 3 + 1 = 5.
struct GestureCase {
    const char* name;
    std::function<void(engine::InputSystem&)> inject;
    int framesUntilDone;
    int expectedTaps;
};

// The travel limit for a tap lies between the 100 of the wobble and the 300 of the long drag. The
// last case ends where it began, so comparing only the end points would wrongly call it a tap.
const GestureCase kGestures[] = {
    {"tap",
     [](engine::InputSystem& input) {
         input.Tap({500.0F, 500.0F});
     },
     1, 1},
    {"small wobble",
     [](engine::InputSystem& input) {
         input.Drag({500.0F, 500.0F}, {600.0F, 500.0F}, 3);
     },
     5, 1},
    {"long drag",
     [](engine::InputSystem& input) {
         input.Drag({500.0F, 500.0F}, {800.0F, 500.0F}, 5);
     },
     7, 0},
    {"drag out and back",
     [](engine::InputSystem& input) {
         input.PressFinger(0, {500.0F, 500.0F});
         input.MoveFinger(0, {900.0F, 500.0F});
         input.MoveFinger(0, {500.0F, 500.0F});
         input.ReleaseFinger(0, {500.0F, 500.0F});
     },
     1, 0},
};

class FingerGesture : public ::testing::TestWithParam<GestureCase> {};

TEST_P(FingerGesture, IsATapOnlyWhenShortAndWithoutTravel) {
    TapCounts counts;
    TestWorld tw;
    engine::InputSystem& input = InputOf(tw);
    Count(input, counts);
    GetParam().inject(input);
    tw.Step(GetParam().framesUntilDone);
    EXPECT_EQ(counts.downs, 1);
    EXPECT_EQ(counts.ups, 1);
    EXPECT_EQ(counts.taps, GetParam().expectedTaps);
    EXPECT_EQ(counts.worldTaps, GetParam().expectedTaps);
    // In the frame of its release the finger is still listed; one more step removes it.
    tw.Step();
    EXPECT_TRUE(input.fingers().empty());
}

// googletest accepts only letters, digits and underscores in these names, while the case names
// contain spaces.
INSTANTIATE_TEST_SUITE_P(Cases, FingerGesture, ::testing::ValuesIn(kGestures),
                         [](const auto& info) { return uitest::CaseName(info.param.name); });

// Thirty frames of 1/60 second are half a second, which is past the time limit for a tap although
// the finger did not move at all.
TEST(InputFingers, AHeldFingerIsNoTapHoweverStill) {
    TapCounts counts;
    TestWorld tw;
    engine::InputSystem& input = InputOf(tw);
    Count(input, counts);
    input.PressFinger(0, {300.0F, 300.0F});
    tw.Step(30);
    input.ReleaseFinger(0, {300.0F, 300.0F});
    tw.Step();
    EXPECT_EQ(counts.ups, 1);
    EXPECT_EQ(counts.taps, 0);
}

// The 60 units are split into two moves of 30: frame 1 presses at x = 100, frame 2 is at 130,
// frame 3 at 160, and frame 4 releases. Hence a delta of 30 and an age of one frame after the
// second step, and a travel of 60 at the end.
TEST(InputFingers, AFingerIsListedWithItsEdgesAndPositions) {
    TestWorld tw;
    engine::InputSystem& input = InputOf(tw);
    input.Drag({100.0F, 200.0F}, {160.0F, 200.0F}, 2);
    tw.Step();
    const Finger* finger = input.FindFinger(0);
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(finger->down);
    EXPECT_EQ(input.mousePosition(), glm::vec2(100.0F, 200.0F));
    tw.Step();
    // The finger is looked up again after each step, because a pointer from an earlier frame need
    // not stay valid once the list has changed.
    finger = input.FindFinger(0);
    EXPECT_FALSE(finger->down);
    EXPECT_EQ(finger->ScreenDelta(), glm::vec2(30.0F, 0.0F));
    EXPECT_NEAR(finger->age, 1.0F / 60.0F, 1e-5F);
    tw.Step(2);
    finger = input.FindFinger(0);
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(finger->up);
    EXPECT_TRUE(finger->tap);
    EXPECT_FLOAT_EQ(finger->travel, 60.0F);
    EXPECT_EQ(finger->startScreenPosition, glm::vec2(100.0F, 200.0F));
    tw.Step();
    EXPECT_EQ(input.FindFinger(0), nullptr);
}

// A screen-space button at (100, 100, 200, 100) and, in the world, a box that the camera looks at
// through the middle of the screen.
struct TapScene {
    int clicks = 0;
    std::vector<std::string> worldHits;
    glm::mat4 viewProjection{1.0F};
};

// Fills scene and leaves listeners behind that refer to both arguments, so scene has to outlive
// the world's input. Call it once per world, or clicks and hits are counted twice.
void Build(TestWorld& tw, TapScene& scene) {
    engine::Canvas& canvas = uitest::MakeCanvas(tw.world(), "Canvas");
    engine::RectTransform& button =
        uitest::MakeElement(canvas.sceneObject(), "Button", uitest::At(100, 100, 200, 100));
    uitest::AddTo<engine::Image>(button);
    uitest::AddTo<engine::Button>(button).onClick.AddListener(
        engine::Listener<>::Function([&scene] { ++scene.clicks; }));

    engine::SceneObject& box = tw->CreateObject("Box");
    box.AddComponent<engine::BoxCollider>()->size = glm::vec3(4.0F);
    const glm::vec2 screen = engine::Screen::Metrics(tw.world()).size();
    // The camera stands at (0, 10, -10) and looks at the origin, about 14 units away and well
    // inside the near and far planes. No camera object is needed, as the matrix goes straight to
    // the ray.
    scene.viewProjection =
        glm::perspective(glm::radians(60.0F), screen.x / screen.y, 0.3F, 1000.0F) *
        glm::lookAt(glm::vec3(0.0F, 10.0F, -10.0F), glm::vec3(0.0F), glm::vec3(0.0F, 1.0F, 0.0F));
    // Each world tap adds one entry, "nothing" for a miss, so the list shows the number and order
    // of taps as well as what they hit. The screen size must match the one behind viewProjection,
    // or the ray would go astray.
    InputOf(tw).onWorldTap.Add(engine::Listener<const Finger&>::Function([&tw, &scene](const Finger& finger) {
        const glm::vec2 size = engine::Screen::Metrics(tw.world()).size();
        const auto hit = engine::Physics::Raycast(
            engine::RayThroughScreenPoint(scene.viewProjection, finger.screenPosition, size));
        scene.worldHits.push_back(hit ? hit->object->name() : "nothing");
    }));
}

TEST(InputTapRouting, ATapOnTheUiClicksItAndNeverReachesTheWorld) {
    TapCounts counts;
    TapScene scene;
    TestWorld tw;
    Build(tw, scene);
    Count(InputOf(tw), counts);
    // The button spans x from 100 to 300 and y from 100 to 200, so this point is well inside it.
    InputOf(tw).Tap({150.0F, 150.0F});
    tw.Step();
    EXPECT_EQ(scene.clicks, 1);
    EXPECT_EQ(counts.taps, 1);
    EXPECT_TRUE(counts.lastTapOverUi);
    EXPECT_EQ(counts.worldTaps, 0);
    EXPECT_TRUE(scene.worldHits.empty());
}

TEST(InputTapRouting, ATapBesideTheUiGoesToTheWorldAndItsRayHitsWhatIsThere) {
    TapCounts counts;
    TapScene scene;
    TestWorld tw;
    Build(tw, scene);
    Count(InputOf(tw), counts);
    const glm::vec2 middle = engine::Screen::Metrics(tw.world()).size() * 0.5F;
    // Both taps are injected before a single step: they must be kept apart and reported in the
    // order they came.
    InputOf(tw).Tap(middle);
    InputOf(tw).Tap({20.0F, 2400.0F});
    tw.Step();
    EXPECT_EQ(scene.clicks, 0);
    EXPECT_EQ(counts.worldTaps, 2);
    EXPECT_FALSE(counts.lastTapOverUi);
    EXPECT_EQ(scene.worldHits, (std::vector<std::string>{"Box", "nothing"}));
}

// The button's right edge is at 100 + 200 = 300, so the press at 290 is inside and the release at
// 330 outside. The travel of 40 stays within the tap limit. The three steps are press, move and
// release.
TEST(InputTapRouting, APressThatBeganOnTheUiIsNotAWorldTap) {
    TapCounts counts;
    TapScene scene;
    TestWorld tw;
    Build(tw, scene);
    Count(InputOf(tw), counts);
    // Pressed on the button, slid a little off it and lifted: still a tap, but the UI's.
    InputOf(tw).Drag({290.0F, 150.0F}, {330.0F, 150.0F}, 1);
    tw.Step(3);
    EXPECT_EQ(counts.taps, 1);
    EXPECT_TRUE(counts.lastTapOverUi);
    EXPECT_EQ(counts.worldTaps, 0);
    // Released away from the button: no click either.
    EXPECT_EQ(scene.clicks, 0);
}

TEST(InputGestures, DragsMoveByTheMeanDeltaAndPinchesScaleBySpread) {
    TestWorld tw;
    engine::InputSystem& input = InputOf(tw);
    input.Drag({100.0F, 100.0F}, {400.0F, 100.0F}, 3);
    // In the frame of the press there is no earlier position to compare with, so the delta is
    // zero. The next frame brings the first of three moves of 100.
    tw.Step();
    EXPECT_EQ(engine::Gestures::ScreenDelta(input.fingers()), glm::vec2(0.0F));
    tw.Step();
    EXPECT_EQ(engine::Gestures::ScreenDelta(input.fingers()), glm::vec2(100.0F, 0.0F));
    EXPECT_FLOAT_EQ(engine::Gestures::PinchScale(input.fingers()), 1.0F);
    // Two more moves and the release. The old finger is gone by the next step and cannot distort
    // the pinch.
    tw.Step(3);

    // The spread goes from 200 over 300 to 400, so the scale per frame is 300 / 200 = 1.5 and then
    // 400 / 300. The fingers move in opposite directions around a fixed centre, and their mean
    // delta cancels out.
    input.Pinch({500.0F, 500.0F}, 200.0F, 400.0F, 2);
    tw.Step(2);
    EXPECT_EQ(engine::Gestures::Count(input.fingers()), 2);
    EXPECT_FLOAT_EQ(engine::Gestures::PinchScale(input.fingers()), 1.5F);
    EXPECT_EQ(engine::Gestures::ScreenDelta(input.fingers()), glm::vec2(0.0F));
    tw.Step();
    EXPECT_FLOAT_EQ(engine::Gestures::PinchScale(input.fingers()), 400.0F / 300.0F);
    // The second argument multiplies the scale by 1.1 for each unit: 2 gives 1.1 * 1.1 = 1.21.
    // With no fingers left the pinch itself counts as 1, and -1 gives 1 / 1.1.
    EXPECT_NEAR(engine::Gestures::PinchScale(input.fingers(), 2.0F), 400.0F / 300.0F * 1.21F, 1e-5F);
    tw.Step(2);
    EXPECT_FLOAT_EQ(engine::Gestures::PinchScale(input.fingers(), -1.0F), 1.0F / 1.1F);
}

// The press at (150, 150) lies on the button, so the default filter leaves the finger out. Turning
// ignoreStartedOverUi off reveals the same frame's move of 300 / 3 = 100, which shows that the
// finger did move and was only filtered.
TEST(InputGestures, FingersThatBeganOnTheUiTakeNoPart) {
    TapScene scene;
    TestWorld tw;
    Build(tw, scene);
    engine::InputSystem& input = InputOf(tw);
    input.Drag({150.0F, 150.0F}, {450.0F, 150.0F}, 3);
    tw.Step(2);
    EXPECT_EQ(engine::Gestures::Count(input.fingers()), 0);
    EXPECT_EQ(engine::Gestures::ScreenDelta(input.fingers()), glm::vec2(0.0F));
    engine::FingerFilter everyFinger;
    everyFinger.ignoreStartedOverUi = false;
    EXPECT_EQ(engine::Gestures::ScreenDelta(input.fingers(), everyFinger), glm::vec2(100.0F, 0.0F));
}

} // namespace
