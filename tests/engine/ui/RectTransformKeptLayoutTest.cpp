#include "engine/core/MathUtil.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiBuilders.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using engine::Rect;
using testsupport::TestWorld;

// A screen-space canvas scaled with the screen (reference 1000 x 2000, matched on the width), a panel at
// (100, 100) sized 400 x 400, and an item stretched inside it 20 units in from every edge. The item's
// pivot sits on its lower-left anchor, so resizing the panel leaves the item's transform where it is.
struct Hud {
    TestWorld tw;
    engine::Canvas* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;
    engine::RectTransform* panel = nullptr;
    engine::RectTransform* wide = nullptr;
    engine::RectTransform* item = nullptr;

    Hud() {
        engine::Screen::Set(tw.world(), {1000, 2000});
        canvas = &uitest::MakeCanvas(tw.world(), "Canvas");
        scaler = canvas->sceneObject().AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1000.0F, 2000.0F};
        canvas->UpdateLayout();
        panel = &uitest::MakeElement(canvas->sceneObject(), "Panel", uitest::At(100, 100, 400, 400));
        wide = &uitest::MakeElement(canvas->sceneObject(), "Wide", uitest::At(600, 100, 300, 800));
        const uitest::Layout stretched{
            {0.0F, 0.0F}, {1.0F, 1.0F}, {0.0F, 0.0F}, {-40.0F, -40.0F}, {20.0F, 20.0F}};
        item = &uitest::MakeElement(panel->sceneObject(), "Item", stretched);
    }
};

struct KeptCase {
    const char* name;
    std::function<void(Hud&)> change;
    Rect expected;
};

void PrintTo(const KeptCase& c, std::ostream* out) {
    *out << c.name;
}

const KeptCase kKeptCases[] = {
    {"parent moved",
     [](Hud& h) {
         h.panel->transform().Translate({50.0F, 30.0F, 0.0F});
     },
     {170, 150, 360, 360}},
    {"parent resized around a pivot that stays",
     [](Hud& h) {
         h.panel->SetSizeDelta({600.0F, 200.0F});
     },
     {120, 120, 560, 160}},
    {"own anchors changed",
     [](Hud& h) {
         h.item->SetAnchors({0.0F, 0.0F}, {0.5F, 1.0F});
     },
     {120, 120, 160, 360}},
    {"own pivot changed",
     [](Hud& h) {
         h.item->SetPivot({1.0F, 1.0F});
     },
     {160, 160, 360, 360}},
    {"screen resized",
     [](Hud& h) {
         engine::Screen::Set(h.tw.world(), {2000, 4000});
     },
     {240, 240, 720, 720}},
    {"scaler changed without a layout call",
     [](Hud& h) {
         h.scaler->referenceResolution = {500.0F, 1000.0F};
     },
     {240, 240, 720, 720}},
    // The canvas keeps the place and scale the screen gave it; its rectangle is then its own 100 x 100
    // around the screen's centre (500, 1000).
    {"canvas turned to world space",
     [](Hud& h) { h.canvas->renderMode = engine::CanvasRenderMode::WorldSpace; },
     {570, 1070, 360, 360}},
    // It keeps its place on the screen and takes the size of the wider panel.
    {"reparented", [](Hud& h) { h.item->transform().SetParent(&h.wide->transform()); }, {120, 120, 260, 760}},
};

class KeptLayout : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptLayout, FollowsTheChangeAtTheNextQuery) {
    const KeptCase& c = GetParam();
    Hud hud;
    ASSERT_TRUE(uitest::Near(hud.item->WorldRect(), {120, 120, 360, 360}));
    c.change(hud);
    EXPECT_TRUE(uitest::Near(hud.item->WorldRect(), c.expected));
    const auto corners = hud.item->WorldCorners();
    EXPECT_TRUE(uitest::Near({corners[0].x, corners[0].y}, c.expected.min()));
    EXPECT_TRUE(uitest::Near({corners[2].x, corners[2].y}, c.expected.max()));
}

INSTANTIATE_TEST_SUITE_P(Changes, KeptLayout, ::testing::ValuesIn(kKeptCases),
                         [](const auto& info) { return uitest::CaseName(info.param.name); });

TEST(KeptLayout, ASizeAskedForFollowsTheParentsRectangleGoingAway) {
    Hud hud;
    ASSERT_TRUE(uitest::Near(hud.item->size(), {360.0F, 360.0F}));
    hud.tw->Destroy(*hud.panel);
    // Until the end of the frame the panel's object stands, but it lays nothing out any more.
    EXPECT_TRUE(uitest::Near(hud.item->size(), {-40.0F, -40.0F}));
}

TEST(KeptLayout, AWorldSpaceLabelFollowsAnObjectAboveItWithoutARectangle) {
    TestWorld tw;
    engine::SceneObject& building = tw->CreateObject("Building");
    engine::Canvas& label = uitest::MakeCanvas(tw.world(), "Label", 0, engine::CanvasRenderMode::WorldSpace);
    label.transform().SetParent(&building.transform(), false);
    label.transform().SetLocalScale(glm::vec3(0.01F));
    auto& rect = *label.GetComponent<engine::RectTransform>();
    rect.SetSizeDelta({200.0F, 100.0F});
    ASSERT_TRUE(uitest::Near(rect.WorldRect(), {-1.0F, -0.5F, 2.0F, 1.0F}));

    building.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0F), engine::kForward));
    EXPECT_TRUE(uitest::Near(rect.WorldRect(), {-0.5F, -1.0F, 1.0F, 2.0F}));
    building.transform().SetLocalScale(glm::vec3(3.0F));
    EXPECT_TRUE(uitest::Near(rect.WorldRect(), {-1.5F, -3.0F, 3.0F, 6.0F}));
}

TEST(KeptLayout, AMovedElementIsPlacedAgainByItsLayoutWhenItsParentChanges) {
    Hud hud;
    ASSERT_TRUE(uitest::Near(hud.item->WorldRect(), {120, 120, 360, 360}));
    hud.item->transform().Translate({5.0F, 0.0F, 0.0F});
    EXPECT_TRUE(uitest::Near(hud.item->WorldRect(), {125, 120, 360, 360}));
    EXPECT_TRUE(uitest::Near(hud.item->anchoredPosition(), {25.0F, 20.0F}));
    hud.panel->SetAnchoredPosition({0.0F, 0.0F});
    EXPECT_TRUE(uitest::Near(hud.item->WorldRect(), {25, 20, 360, 360}));
}

} // namespace
