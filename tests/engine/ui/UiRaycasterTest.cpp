/*
 * Tests which graphic lies under a screen point, and what hides a graphic from the raycast. Most
 * checks go through HitName, which reduces a raycast to the name of the object it hit. The cases
 * cover the order of canvases and siblings, groups that let taps pass, masks, a hole cut into an
 * overlay, and a canvas placed in the 3D world. Where passing through matters, a UiEventSystem
 * also taps a real button to show that input follows the same result.
 */
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/engine/ui/UiBuilders.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <string>

namespace {

using testsupport::TestWorld;

// A new raycaster is made for each call, so changes made between two checks are taken into
// account. A miss gives "nothing", so no test object may have that name. Without a camera,
// canvases in the world cannot be hit.
std::string HitName(engine::World& world, const glm::vec2& point, const glm::mat4* camera = nullptr) {
    const auto hit = engine::UiRaycaster(world, camera).Raycast(point);
    return hit ? hit->graphic->sceneObject().name() : std::string("nothing");
}

// Returns the image and not its rectangle, so a test can change the graphic directly.
engine::Image& MakeImage(engine::SceneObject& parent, const std::string& name, const uitest::Layout& layout) {
    return uitest::AddTo<engine::Image>(uitest::MakeElement(parent, name, layout));
}

TEST(UiRaycaster, HigherSortingOrderIsOnTopThenLaterSibling) {
    TestWorld tw;
    engine::Canvas& low = uitest::MakeCanvas(tw.world(), "Low", 5);
    engine::Canvas& high = uitest::MakeCanvas(tw.world(), "High", 10);
    MakeImage(low.sceneObject(), "LowPanel", uitest::At(0, 0, 400, 400));
    MakeImage(high.sceneObject(), "HighPanel", uitest::At(200, 200, 400, 400));
    // The badge is made after the panel on the same canvas, so it is the later sibling and wins
    // where the two overlap.
    MakeImage(low.sceneObject(), "LowBadge", uitest::At(50, 50, 100, 100));

    // Only this point lies in both large panels, since the upper one starts at (200, 200). The
    // third point, (250, 100), is right of the badge and below the upper panel, which leaves the
    // lower panel.
    EXPECT_EQ(HitName(tw.world(), {300, 300}), "HighPanel");
    EXPECT_EQ(HitName(tw.world(), {100, 100}), "LowBadge");
    EXPECT_EQ(HitName(tw.world(), {250, 100}), "LowPanel");
    EXPECT_EQ(HitName(tw.world(), {700, 700}), "nothing");

    // With 0 against 5 the two canvases swap places, and the next raycast already follows the new
    // order.
    high.sortingOrder = 0;
    EXPECT_EQ(HitName(tw.world(), {300, 300}), "LowPanel");

    std::vector<engine::UiRaycastHit> all;
    // All hits are listed from front to back, so the first entry matches the single raycast above.
    engine::UiRaycaster(tw.world()).RaycastAll({300, 300}, all);
    ASSERT_EQ(all.size(), 2U);
    EXPECT_EQ(all[0].graphic->sceneObject().name(), "LowPanel");
    EXPECT_EQ(all[1].graphic->sceneObject().name(), "HighPanel");
}

TEST(UiRaycaster, GroupThatDoesNotBlockLetsTheTapThroughToTheCanvasBelow) {
    TestWorld tw;
    engine::Canvas& below = uitest::MakeCanvas(tw.world(), "Below", 0);
    engine::Canvas& above = uitest::MakeCanvas(tw.world(), "Above", 10);
    engine::RectTransform& buttonRect =
        uitest::MakeElement(below.sceneObject(), "Buy", uitest::At(100, 100, 200, 100));
    uitest::AddTo<engine::Image>(buttonRect);
    auto& button = uitest::AddTo<engine::Button>(buttonRect);
    int clicks = 0;
    button.onClick.AddListener(engine::Listener<>::Function([&] { ++clicks; }));
    engine::RectTransform& toast =
        uitest::MakeElement(above.sceneObject(), "Toast", uitest::At(0, 0, 600, 600));
    uitest::AddTo<engine::Image>(toast);
    auto& group = uitest::AddTo<engine::CanvasGroup>(toast);

    engine::UiEventSystem events(tw.world());
    // The toast covers the button and has no handler of its own, yet it still stops the tap.
    events.Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(HitName(tw.world(), {150, 150}), "Toast");

    group.blocksRaycasts = false;
    EXPECT_EQ(HitName(tw.world(), {150, 150}), "Buy");
    // Only the toast covers this point, so once its group stops blocking, no UI counts as being
    // there.
    EXPECT_FALSE(events.IsPointerOverUi({400, 400}));
    events.Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

// Each case makes one change to a target that could be hit before. The function gets both the
// image and its canvas, because some of the changes belong to the canvas.
struct MissCase {
    const char* name;
    std::function<void(engine::Image& target, engine::Canvas& canvas)> change;
};

const MissCase kMissCases[] = {
    {"not a raycast target", [](engine::Image& image, engine::Canvas&) { image.raycastTarget = false; }},
    {"graphic disabled", [](engine::Image& image, engine::Canvas&) { image.SetEnabled(false); }},
    {"object inactive", [](engine::Image& image, engine::Canvas&) { image.sceneObject().SetActive(false); }},
    {"canvas disabled", [](engine::Image&, engine::Canvas& canvas) { canvas.SetEnabled(false); }},
    {"canvas object inactive",
     [](engine::Image&, engine::Canvas& canvas) { canvas.sceneObject().SetActive(false); }},
    {"not on a canvas", [](engine::Image& image, engine::Canvas&) { image.transform().SetParent(nullptr); }},
    {"group does not block",
     [](engine::Image&, engine::Canvas& canvas) {
         // The group sits on the canvas object, one level above the image, so this case also shows
         // that the setting reaches down to children.
         canvas.sceneObject().AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
     }},
    {"moved away", [](engine::Image& image, engine::Canvas&) {
         image.GetComponent<engine::RectTransform>()->SetAnchoredPosition({500.0F, 500.0F});
     }}};

class UiRaycastMiss : public ::testing::TestWithParam<MissCase> {};

TEST_P(UiRaycastMiss, GraphicIsNotHit) {
    TestWorld tw;
    engine::Canvas& canvas = uitest::MakeCanvas(tw.world(), "Canvas");
    engine::Image& image = MakeImage(canvas.sceneObject(), "Target", uitest::At(0, 0, 100, 100));
    // The target has to be hit first; otherwise the miss below would prove nothing about the
    // change.
    ASSERT_EQ(HitName(tw.world(), {50, 50}), "Target");
    GetParam().change(image, canvas);
    EXPECT_EQ(HitName(tw.world(), {50, 50}), "nothing");
}

INSTANTIATE_TEST_SUITE_P(Cases, UiRaycastMiss, ::testing::ValuesIn(kMissCases),
                         [](const auto& info) { return uitest::CaseName(info.param.name); });

TEST(UiRaycaster, MaskClipsItsChildren) {
    TestWorld tw;
    engine::Canvas& canvas = uitest::MakeCanvas(tw.world(), "Canvas");
    engine::RectTransform& viewport =
        uitest::MakeElement(canvas.sceneObject(), "Viewport", uitest::At(0, 0, 200, 200));
    uitest::AddTo<engine::Mask>(viewport);
    // The row spans y from 150 to 250 but the viewport ends at 200. A tap at 175 is inside both,
    // while one at 225 is on the row but outside the mask.
    MakeImage(viewport.sceneObject(), "Row", uitest::At(0, 150, 200, 100));
    EXPECT_EQ(HitName(tw.world(), {100, 175}), "Row");
    EXPECT_EQ(HitName(tw.world(), {100, 225}), "nothing");
}

TEST(UiRaycaster, CutoutLetsTapsThroughTheOverlayOnlyInsideTheHole) {
    TestWorld tw;
    engine::Canvas& game = uitest::MakeCanvas(tw.world(), "Game", 0);
    engine::Canvas& tutorial = uitest::MakeCanvas(tw.world(), "Tutorial", 100);
    engine::RectTransform& buttonRect =
        uitest::MakeElement(game.sceneObject(), "Upgrade", uitest::At(300, 300, 200, 80));
    uitest::AddTo<engine::Image>(buttonRect);
    auto& button = uitest::AddTo<engine::Button>(buttonRect);
    int clicks = 0;
    button.onClick.AddListener(engine::Listener<>::Function([&] { ++clicks; }));
    // The overlay is stretched over its whole canvas, and that canvas sorts above the game, so it
    // covers the button wherever the button is.
    engine::RectTransform& dark = uitest::MakeElement(
        tutorial.sceneObject(), "Darkening", {{0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {0.0F, 0.0F}, {}});
    uitest::AddTo<engine::Image>(dark);
    // A default Layout makes the hole a 100 x 100 square at the centre of the overlay, away from
    // the point tapped next.
    engine::RectTransform& holeRect = uitest::MakeElement(dark.sceneObject(), "Hole", {});
    uitest::AddTo<engine::Image>(holeRect);
    auto& hole = uitest::AddTo<engine::CutoutMask>(holeRect);

    engine::UiEventSystem events(tw.world());
    events.Tap({400, 340});
    EXPECT_EQ(clicks, 0) << "the overlay covers the button until the hole is fitted";

    // Fitting happens during this call: the hole has the button's rectangle before any frame is
    // stepped, although the two are on different canvases.
    hole.SetFitTarget(&buttonRect);
    EXPECT_TRUE(uitest::Near(holeRect.WorldRect(), {300, 300, 200, 80}));
    events.Tap({400, 340});
    EXPECT_EQ(clicks, 1);
    // Ten units left of the hole the overlay still takes the hit.
    EXPECT_EQ(HitName(tw.world(), {290, 340}), "Darkening");

    // Fitting after each frame lets the hole follow its target.
    hole.fitOnLateUpdate = true;
    // Moving the target does not call the hole, so a frame has to pass before it fits again. The
    // point (700, 940) is the middle of the button's new place.
    buttonRect.SetAnchoredPosition({600.0F, 900.0F});
    tw.Step();
    EXPECT_TRUE(uitest::Near(holeRect.WorldRect(), {600, 900, 200, 80}));
    EXPECT_EQ(HitName(tw.world(), {700, 940}), "Upgrade");
}

TEST(UiRaycaster, WorldSpaceCanvasNeedsACameraAndLiesBelowScreenSpace) {
    TestWorld tw;
    engine::Canvas& label =
        uitest::MakeCanvas(tw.world(), "StationPanel", 50, engine::CanvasRenderMode::WorldSpace);
    // The panel faces the camera from 10 units away. Its 200 units scaled by 0.01 make it 2 world
    // units wide and high.
    label.transform().SetPosition({0.0F, 0.0F, 10.0F});
    label.transform().SetLocalScale(glm::vec3(0.01F));
    label.GetComponent<engine::RectTransform>()->SetSizeDelta({200.0F, 200.0F});
    MakeImage(label.sceneObject(), "PanelBackground",
              {{0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {0.0F, 0.0F}, {}});
    // The camera sits at the origin and looks along +z. At 10 units its view reaches about 5.8
    // units up and down and 2.7 to each side, so the panel covers only the middle of the screen.
    const glm::mat4 camera =
        glm::perspective(glm::radians(60.0F), 1125.0F / 2436.0F, 0.1F, 100.0F) *
        glm::lookAt(glm::vec3(0.0F), glm::vec3(0.0F, 0.0F, 1.0F), glm::vec3(0.0F, 1.0F, 0.0F));
    const glm::vec2 centre{562.5F, 1218.0F};

    // The same point is tried without and then with the camera, so the camera alone makes the
    // difference.
    EXPECT_EQ(HitName(tw.world(), centre), "nothing");
    EXPECT_EQ(HitName(tw.world(), centre, &camera), "PanelBackground");
    const auto hit = engine::UiRaycaster(tw.world(), &camera).Raycast(centre);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->worldPosition.z, 10.0F, 1e-3F);
    // The panel is 10 units from the eye and the near plane is at 0.1, which leaves 9.9.
    EXPECT_NEAR(hit->distance, 9.9F, 1e-2F) << "measured from the near plane";
    // 1 world unit at 10 units distance is far less than half the screen: a point near the edge misses.
    EXPECT_EQ(HitName(tw.world(), {20.0F, 1218.0F}, &camera), "nothing");

    // This canvas has sorting order 0 against the panel's 50 and still wins, so the render mode is
    // decided before the sorting order.
    engine::Canvas& hud = uitest::MakeCanvas(tw.world(), "Hud", 0);
    MakeImage(hud.sceneObject(), "TopBar", uitest::At(0, 1000, 1125, 400));
    EXPECT_EQ(HitName(tw.world(), centre, &camera), "TopBar");
}

} // namespace
