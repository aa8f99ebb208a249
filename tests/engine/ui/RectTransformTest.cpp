/*
 * Checks where UI elements end up on screen, given their anchors, pivot, size and offset, the
 * canvas scaler and the screen size. A table of cases feeds one parameterised test, which builds a
 * canvas and an element for each row and compares the resulting rectangle. The tests after it
 * cover what happens when something changes later: a resize, a move, a new parent or a copy.
 * Screen positions are in pixels from the bottom left with y pointing up, while layouts are in
 * canvas units that the scaler turns into pixels.
 */
#include "engine/ui/RectTransform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiBuilders.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using engine::CanvasScaleMode;
using engine::Rect;
using engine::ScreenMatchMode;
using testsupport::TestWorld;
using uitest::Layout;

// The scaler settings of a case. The defaults give a constant factor of 1, so rows that pass {}
// have canvas units equal to pixels.
struct ScalerSetup {
    CanvasScaleMode mode = CanvasScaleMode::ConstantPixelSize;
    float constantFactor = 1.0F;
    ScreenMatchMode match = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0F;
};

// A row of the table. Without a parent the element sits directly on the canvas; with one, its
// anchors refer to the parent's rectangle. The expected rectangle is x, y, width and height in
// pixels.
struct RectCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    ScalerSetup scaler;
    std::optional<Layout> parent;
    Layout element;
    Rect expectedScreenRect;
};

// Builds settings that scale with the screen. The reference resolution is not part of them; the
// test body sets the same one for every case.
ScalerSetup ReferenceScaler(ScreenMatchMode match, float matchWidthOrHeight) {
    return {CanvasScaleMode::ScaleWithScreenSize, 1.0F, match, matchWidthOrHeight};
}

// The values are minimum anchor, maximum anchor, pivot, size and anchored position. On a 1125 x
// 2436 screen the pivot lands at (1115, 2416), and taking off the size gives the corner (915,
// 2316).
const Layout kTopRight{{1.0F, 1.0F}, {1.0F, 1.0F}, {1.0F, 1.0F}, {200.0F, 100.0F}, {-10.0F, -20.0F}};
// With the anchors apart, the size is added to the span between them: 1125 - 40 = 1085 wide, with
// the centred pivot leaving 20 on either side.
const Layout kStretchInset{{0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {-40.0F, -40.0F}, {0.0F, 0.0F}};
// In a 400 x 400 parent at (100, 100) the anchor is (300, 500). The pivot hangs 10 below it at
// 490, so the rectangle starts at (250, 440).
const Layout kTopCentre{{0.5F, 1.0F}, {0.5F, 1.0F}, {0.5F, 1.0F}, {100.0F, 50.0F}, {0.0F, -10.0F}};
const Layout kBottomHalf{{0.0F, 0.0F}, {1.0F, 0.5F}, {0.5F, 0.5F}, {0.0F, 0.0F}, {0.0F, 0.0F}};
// At a factor of 2 the 100 units become 200 pixels, so the left edge is at 1125 - 200 = 925.
const Layout kBottomRightCorner{{1.0F, 0.0F}, {1.0F, 0.0F}, {1.0F, 0.0F}, {100.0F, 100.0F}, {0.0F, 0.0F}};

// Reference resolution 1125 x 2436 on a 1080 x 1920 screen: width ratio 0.96, height ratio 1920/2436.
constexpr float kWidthRatio = 0.96F;
// About 0.788, the smaller of the two ratios, so Expand picks this one and Shrink picks the width
// ratio.
constexpr float kHeightRatio = 1920.0F / 2436.0F;

// An empty layout stands for a centred element of 100 x 100: (1125 - 100) / 2 = 512.5 and (2436 -
// 100) / 2 = 1168. In the scaled rows the ratio applies to position and size alike, also through a
// parent.
const RectCase kRectCases[] = {
    {"centre", 1125, 2436, {}, std::nullopt, {}, {512.5F, 1168.0F, 100.0F, 100.0F}},
    {"bottom left with offset",
     1125,
     2436,
     {},
     std::nullopt,
     uitest::At(10, 20, 200, 100),
     {10, 20, 200, 100}},
    {"top right corner", 1125, 2436, {}, std::nullopt, kTopRight, {915.0F, 2316.0F, 200.0F, 100.0F}},
    {"stretched with inset", 1125, 2436, {}, std::nullopt, kStretchInset, {20.0F, 20.0F, 1085.0F, 2396.0F}},
    {"constant factor 2",
     1125,
     2436,
     {CanvasScaleMode::ConstantPixelSize, 2.0F},
     std::nullopt,
     kBottomRightCorner,
     {925.0F, 0.0F, 200.0F, 200.0F}},
    {"match width",
     1080,
     1920,
     ReferenceScaler(ScreenMatchMode::MatchWidthOrHeight, 0.0F),
     std::nullopt,
     uitest::At(50, 50, 100, 100),
     {50 * kWidthRatio, 50 * kWidthRatio, 100 * kWidthRatio, 100 * kWidthRatio}},
    {"match height",
     1080,
     1920,
     ReferenceScaler(ScreenMatchMode::MatchWidthOrHeight, 1.0F),
     std::nullopt,
     uitest::At(50, 50, 100, 100),
     {50 * kHeightRatio, 50 * kHeightRatio, 100 * kHeightRatio, 100 * kHeightRatio}},
    {"match halfway is the geometric mean",
     1080,
     1920,
     ReferenceScaler(ScreenMatchMode::MatchWidthOrHeight, 0.5F),
     std::nullopt,
     uitest::At(0, 0, 100, 100),
     {0, 0, 100 * 0.869854F, 100 * 0.869854F}},
    {"expand takes the smaller ratio",
     1080,
     1920,
     ReferenceScaler(ScreenMatchMode::Expand, 0.0F),
     std::nullopt,
     uitest::At(0, 0, 100, 100),
     {0, 0, 100 * kHeightRatio, 100 * kHeightRatio}},
    {"shrink takes the larger ratio",
     1080,
     1920,
     ReferenceScaler(ScreenMatchMode::Shrink, 0.0F),
     std::nullopt,
     uitest::At(0, 0, 100, 100),
     {0, 0, 100 * kWidthRatio, 100 * kWidthRatio}},
    {"nested top centre", 1125, 2436, {}, uitest::At(100, 100, 400, 400), kTopCentre, {250, 440, 100, 50}},
    {"nested stretch over the lower half",
     1125,
     2436,
     {},
     uitest::At(100, 100, 400, 400),
     kBottomHalf,
     {100, 100, 400, 200}},
    {"nested under a scaled canvas",
     1080,
     1920,
     ReferenceScaler(ScreenMatchMode::MatchWidthOrHeight, 0.0F),
     uitest::At(100, 100, 400, 400),
     kTopCentre,
     {250 * kWidthRatio, 440 * kWidthRatio, 100 * kWidthRatio, 50 * kWidthRatio}},
};

class RectComputation : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectComputation, ScreenRectFollowsAnchorsPivotAndScaler) {
    const RectCase& c = GetParam();
    TestWorld tw;
    engine::Screen::Set(tw.world(), {c.screenWidth, c.screenHeight});
    engine::Canvas& canvas = uitest::MakeCanvas(tw.world(), "Canvas");
    auto* scaler = canvas.sceneObject().AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = c.scaler.mode;
    scaler->scaleFactor = c.scaler.constantFactor;
    scaler->referenceResolution = {1125.0F, 2436.0F};
    scaler->screenMatchMode = c.scaler.match;
    scaler->matchWidthOrHeight = c.scaler.matchWidthOrHeight;
    // The scaler's settings are plain assignments, so the layout is updated here to apply them
    // before elements are placed and measured.
    canvas.UpdateLayout();

    engine::SceneObject* parent = &canvas.sceneObject();
    if (c.parent) {
        parent = &uitest::MakeElement(*parent, "Parent", *c.parent).sceneObject();
    }
    engine::RectTransform& element = uitest::MakeElement(*parent, "Element", c.element);

    EXPECT_TRUE(uitest::Near(element.WorldRect(), c.expectedScreenRect)) << c.name;
}

// Test names are made from the case names, and GoogleTest needs them to be distinct within the
// suite.
INSTANTIATE_TEST_SUITE_P(Cases, RectComputation, ::testing::ValuesIn(kRectCases),
                         [](const auto& info) { return uitest::CaseName(info.param.name); });

TEST(RectTransform, ScreenSpaceCanvasCoversTheScreenInCanvasUnits) {
    TestWorld tw;
    engine::Canvas& canvas = uitest::MakeCanvas(tw.world(), "Canvas");
    auto* scaler = canvas.sceneObject().AddComponent<engine::CanvasScaler>();
    scaler->scaleFactor = 2.5F;
    canvas.UpdateLayout();
    // The canvas size is in canvas units, 1125 / 2.5 = 450 wide, while its transform stays in
    // pixels at the middle of the screen. The local scale of 2.5 links the two.
    EXPECT_FLOAT_EQ(canvas.size().x, 1125.0F / 2.5F);
    EXPECT_FLOAT_EQ(canvas.size().y, 2436.0F / 2.5F);
    const glm::vec3 centre = canvas.transform().position();
    EXPECT_FLOAT_EQ(centre.x, 562.5F);
    EXPECT_FLOAT_EQ(centre.y, 1218.0F);
    EXPECT_FLOAT_EQ(canvas.transform().localScale().x, 2.5F);
}

TEST(RectTransform, ScreenResizePlacesAnchoredElementsAtOnce) {
    TestWorld tw;
    engine::Canvas& canvas = uitest::MakeCanvas(tw.world(), "Canvas");
    engine::RectTransform& badge = uitest::MakeElement(canvas.sceneObject(), "Badge", kTopRight);
    // The top right corner moves to (1000, 2000), so the pivot has to follow to (990, 1980) while
    // the anchored position keeps its offset of (-10, -20).
    engine::Screen::Set(tw.world(), {1000, 2000});
    // Read straight from the transform: no layout query in between.
    const glm::vec3 pivot = badge.transform().position();
    EXPECT_FLOAT_EQ(pivot.x, 990.0F);
    EXPECT_FLOAT_EQ(pivot.y, 1980.0F);
    EXPECT_EQ(badge.anchoredPosition(), glm::vec2(-10.0F, -20.0F));
}

TEST(RectTransform, MovingTheTransformMovesTheAnchoredPositionAndSurvivesParentResize) {
    TestWorld tw;
    engine::Canvas& canvas = uitest::MakeCanvas(tw.world(), "Canvas");
    engine::RectTransform& panel =
        uitest::MakeElement(canvas.sceneObject(), "Panel", uitest::At(0, 0, 400, 400));
    engine::RectTransform& item = uitest::MakeElement(panel.sceneObject(), "Item", kTopCentre);

    // Moving the transform has to be carried back into the layout: (0, -10) plus (30, -5) gives
    // (30, -15). Otherwise the next parent resize would drop the move.
    item.transform().Translate({30.0F, -5.0F, 0.0F});
    EXPECT_EQ(item.anchoredPosition(), glm::vec2(30.0F, -15.0F));

    // The panel grows from its bottom left corner, so the item's anchor moves to (300, 800) and
    // the item keeps its offset from there.
    panel.SetSizeDelta({600.0F, 800.0F});
    EXPECT_EQ(item.anchoredPosition(), glm::vec2(30.0F, -15.0F));
    const Rect moved = item.WorldRect();
    EXPECT_FLOAT_EQ(moved.x, 300.0F + 30.0F - 50.0F);
    EXPECT_FLOAT_EQ(moved.max().y, 800.0F - 15.0F);
}

TEST(RectTransform, ReparentingKeepsTheWorldPosition) {
    TestWorld tw;
    engine::Canvas& canvas = uitest::MakeCanvas(tw.world(), "Canvas");
    engine::RectTransform& left =
        uitest::MakeElement(canvas.sceneObject(), "Left", uitest::At(0, 0, 200, 200));
    engine::RectTransform& right =
        uitest::MakeElement(canvas.sceneObject(), "Right", uitest::At(500, 0, 300, 300));
    // The empty layout has a centred pivot, which is why the transform position can be compared
    // with the centre of the rectangle below.
    engine::RectTransform& item = uitest::MakeElement(left.sceneObject(), "Item", {});
    const glm::vec3 before = item.transform().position();
    item.transform().SetParent(&right.transform());
    EXPECT_TRUE(uitest::Near(item.WorldRect().center(), {before.x, before.y}));
    // Anchored at the centre of Right (650, 150) and sitting at (100, 100).
    EXPECT_TRUE(uitest::Near(item.anchoredPosition(), {-550.0F, -50.0F}));
}

TEST(RectTransform, CopyMovedBeforeItsFirstFrameKeepsTheMove) {
    TestWorld tw;
    engine::Canvas& canvas = uitest::MakeCanvas(tw.world(), "Canvas");
    engine::RectTransform& pop = uitest::MakeElement(canvas.sceneObject(), "Pop", uitest::At(10, 10, 40, 40));
    pop.sceneObject().SetActive(false);
    engine::SceneObject& copy = tw->Instantiate(pop.sceneObject(), &canvas.transform());
    // The copy is moved while still inactive; switching it on must not put it back to the (10, 10)
    // of its layout. The pivot is at the bottom left, so the position is also the rectangle's
    // corner.
    copy.transform().SetPosition({300.0F, 400.0F, 0.0F});
    copy.SetActive(true);
    EXPECT_TRUE(uitest::Near(copy.GetComponent<engine::RectTransform>()->WorldRect(),
                             {300.0F, 400.0F, 40.0F, 40.0F}));
}

TEST(RectTransform, WorldSpaceCanvasIsPlacedByItsTransform) {
    TestWorld tw;
    engine::Canvas& canvas = uitest::MakeCanvas(tw.world(), "Label", 0, engine::CanvasRenderMode::WorldSpace);
    canvas.transform().SetPosition({4.0F, 2.0F, 10.0F});
    // At this scale 200 x 100 units measure 2 x 1 in the world. Around the centre (4, 2) that puts
    // the bottom left corner at (3, 1.5) and the top right, index 2, at (5, 2.5).
    canvas.transform().SetLocalScale(glm::vec3(0.01F));
    auto* rect = canvas.GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({200.0F, 100.0F});
    const auto corners = rect->WorldCorners();
    EXPECT_NEAR(corners[0].x, 3.0F, 1e-5F);
    EXPECT_NEAR(corners[0].y, 1.5F, 1e-5F);
    EXPECT_NEAR(corners[2].x, 5.0F, 1e-5F);
    EXPECT_NEAR(corners[2].y, 2.5F, 1e-5F);
    EXPECT_NEAR(corners[2].z, 10.0F, 1e-5F);
}

} // namespace
