/*
 * Tests how presses, releases and taps become button events. Build nests a button inside two
 * canvas groups and counts its clicks, presses and releases. Tests send pointer events at points
 * inside or outside the button and check which handler ran. A press goes to the graphic under the
 * pointer and from there up to an enabled button, while a click also needs the release to land on
 * the pressed button and the button to be interactable.
 */
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiBuilders.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::Listener;
using testsupport::TestWorld;

// The counters are incremented through references held by the button's listeners, so the scene
// must stay in place while events are sent.
struct ButtonScene {
    engine::CanvasGroup* outer = nullptr;
    engine::CanvasGroup* inner = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
    int downs = 0;
    int ups = 0;
};

// Canvas > Panel (group) > Inner (group) > Button at (100, 100, 200, 100).
void Build(engine::World& world, ButtonScene& scene) {
    engine::Canvas& canvas = uitest::MakeCanvas(world, "Canvas");
    // The panel and the inner object carry groups but no graphic, so a press beside the button
    // finds nothing although both cover that spot.
    engine::RectTransform& panel =
        uitest::MakeElement(canvas.sceneObject(), "Panel", uitest::At(0, 0, 800, 800));
    scene.outer = &uitest::AddTo<engine::CanvasGroup>(panel);
    engine::RectTransform& inner =
        uitest::MakeElement(panel.sceneObject(), "Inner", uitest::At(0, 0, 800, 800));
    scene.inner = &uitest::AddTo<engine::CanvasGroup>(inner);
    engine::RectTransform& button =
        uitest::MakeElement(inner.sceneObject(), "Button", uitest::At(100, 100, 200, 100));
    // The image gives the button something for the pointer to hit; the button component only
    // handles the event.
    uitest::AddTo<engine::Image>(button);
    scene.button = &uitest::AddTo<engine::Button>(button);
    scene.button->onClick.AddListener(Listener<>::Function([&scene] { ++scene.clicks; }));
    scene.button->onPointerDown.AddListener(Listener<>::Function([&scene] { ++scene.downs; }));
    scene.button->onPointerUp.AddListener(Listener<>::Function([&scene] { ++scene.ups; }));
}

struct ClickCase {
    const char* name;
    bool buttonInteractable;
    bool outerInteractable;
    bool innerInteractable;
    bool innerIgnoresParents;
    int expectedClicks;
};

// One locked level is enough to stop the click. Ignoring parents cuts off the outer group only:
// the fifth case clicks despite the locked outer group, while the last one fails because of the
// button's own flag.
const ClickCase kClickCases[] = {
    {"everything interactable", true, true, true, false, 1},
    {"button not interactable", false, true, true, false, 0},
    {"outer group not interactable", true, false, true, false, 0},
    {"inner group not interactable", true, true, false, false, 0},
    {"inner group ignores the locked outer group", true, false, true, true, 1},
    {"ignoring parents does not unlock the button itself", false, false, true, true, 0},
};

class ButtonClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClick, ClicksOnlyWhenButtonAndGroupsAreInteractable) {
    const ClickCase& c = GetParam();
    TestWorld tw;
    ButtonScene scene;
    Build(tw.world(), scene);
    // All flags are set on the finished hierarchy before the tap, so their effect must be worked
    // out from the current state and not from the state at creation.
    scene.button->interactable = c.buttonInteractable;
    scene.outer->interactable = c.outerInteractable;
    scene.inner->interactable = c.innerInteractable;
    scene.inner->ignoreParentGroups = c.innerIgnoresParents;

    engine::UiEventSystem events(tw.world());
    // The tap counts as handled even when the button is locked, so it does not fall through to
    // whatever lies behind the UI.
    EXPECT_TRUE(events.Tap({150.0F, 150.0F}));
    EXPECT_EQ(scene.clicks, c.expectedClicks);
    // Expected clicks are 0 or 1, so the same column also says whether the button should report
    // itself as interactable.
    EXPECT_EQ(scene.button->IsInteractable(), c.expectedClicks == 1);
    // Presses reach the button either way; its handlers decide what a locked button does with them.
    EXPECT_EQ(scene.downs, 1);
    EXPECT_EQ(scene.ups, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonClick, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return uitest::CaseName(info.param.name); });

TEST(UiEventSystem, ReleaseAwayFromThePressedButtonIsNoClick) {
    TestWorld tw;
    ButtonScene scene;
    Build(tw.world(), scene);
    engine::UiEventSystem events(tw.world());
    // Without an explicit id the event belongs to pointer 0, which is the one asked for below.
    events.PointerDown({150.0F, 150.0F});
    EXPECT_EQ(events.PressedBy(0), scene.button);
    EXPECT_TRUE(scene.button->isPressed());
    // This point is on the empty part of the panel. The release still goes to the button that took
    // the press, so it gets its up event and drops its pressed state, but no click.
    events.PointerUp({600.0F, 600.0F});
    EXPECT_EQ(scene.clicks, 0);
    EXPECT_EQ(scene.ups, 1);
    EXPECT_FALSE(scene.button->isPressed());
    EXPECT_EQ(events.PressedBy(0), nullptr);
}

TEST(UiEventSystem, PressOnALabelReachesTheButtonBelowIt) {
    TestWorld tw;
    ButtonScene scene;
    Build(tw.world(), scene);
    auto* buttonRect = scene.button->GetComponent<engine::RectTransform>();
    // The label's position is relative to the button, so it covers it exactly and, as a child,
    // lies on top of it.
    engine::RectTransform& label =
        uitest::MakeElement(buttonRect->sceneObject(), "Label", uitest::At(0, 0, 200, 100));
    uitest::AddTo<engine::Text>(label).text = "Buy";
    engine::UiEventSystem events(tw.world());
    const auto hit = events.Raycast({150.0F, 150.0F});
    // The hit is dereferenced next, so a miss has to end the test here.
    ASSERT_TRUE(hit);
    // The raycast reports the label itself. The click then reaches the button because the press
    // moves up from the label to its parent.
    EXPECT_EQ(&hit->graphic->sceneObject(), &label.sceneObject());
    events.Tap({150.0F, 150.0F});
    EXPECT_EQ(scene.clicks, 1);
}

TEST(UiEventSystem, TwoFingersPressIndependently) {
    TestWorld tw;
    ButtonScene scene;
    Build(tw.world(), scene);
    engine::UiEventSystem events(tw.world());
    events.PointerDown({150.0F, 150.0F}, 1);
    // The second finger lands on an empty spot, so its press is not handled. Its release must
    // leave the first finger's press alone, which the zero count of releases confirms.
    EXPECT_FALSE(events.PointerDown({700.0F, 700.0F}, 2));
    events.PointerUp({700.0F, 700.0F}, 2);
    EXPECT_EQ(scene.ups, 0);
    // The first finger has moved by ten units each way but is still on the button, so this is a
    // click.
    events.PointerUp({160.0F, 140.0F}, 1);
    EXPECT_EQ(scene.clicks, 1);
}

TEST(UiEventSystem, DisabledButtonLetsThePressBubbleUp) {
    TestWorld tw;
    ButtonScene scene;
    Build(tw.world(), scene);
    // A second button around the first one gets the press once the inner one is switched off.
    auto* panelButton = scene.inner->sceneObject().AddComponent<engine::Button>();
    int panelClicks = 0;
    panelButton->onClick.AddListener(Listener<>::Function([&] { ++panelClicks; }));
    // Only the button component is switched off. Its object and image stay active, so the tap
    // still hits the same graphic and then skips the disabled handler.
    scene.button->SetEnabled(false);
    engine::UiEventSystem events(tw.world());
    events.Tap({150.0F, 150.0F});
    EXPECT_EQ(scene.clicks, 0);
    EXPECT_EQ(panelClicks, 1);
}

} // namespace
