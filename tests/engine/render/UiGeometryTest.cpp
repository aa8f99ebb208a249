/*
 * Checks the vertices made from a draw list: image quads, glyph quads for text and icon sprites,
 * and the shape and fill values that go with them to the shader. A test sets up components on the
 * fixture's canvas, calls Build and reads the vertices, often changing a property and building
 * again. Build must refresh the draw list first, because the geometry is made from that list and
 * not from the world. The tests that count glyphs are skipped when the fonts they need cannot be
 * loaded.
 */
#include "engine/render/UiGeometry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiBuilders.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using uitest::At;

// The canvas geometry of a few elements, built from the world's draw list.
class UiGeometryBuild : public ::testing::Test {
protected:
    // Runs before each test body, so HasFont already gives its final answer there.
    void SetUp() override { atlas_.LoadDefaultFonts(); }

    engine::Image& AddImage(const std::string& name, const uitest::Layout& layout) {
        return uitest::AddTo<engine::Image>(uitest::MakeElement(canvas_.sceneObject(), name, layout));
    }
    // A camera is always passed, so world-space canvases reach the geometry too. The vertices
    // returned belong to geometry_ and are replaced by the next call.
    engine::UiGeometry& Build() {
        const glm::mat4 camera(1.0F);
        list_.Build(world_.world(), &camera, glm::vec3(0.0F), glm::vec3(0.0F, 0.0F, 1.0F));
        geometry_.Build(list_);
        return geometry_;
    }
    // The x range the vertices cover.
    std::pair<float, float> XRange() const {
        // The limits start inverted so that the first vertex sets both. With no vertices the
        // result is (1e9, -1e9), which equals no range a test expects.
        float low = 1e9F;
        float high = -1e9F;
        for (const engine::UiVertex& vertex : geometry_.vertices()) {
            low = std::min(low, vertex.position.x);
            high = std::max(high, vertex.position.x);
        }
        return {low, high};
    }

    // The order of these members matters: canvas_ is made inside world_, and geometry_ is
    // constructed from atlas_, so each must come after what it uses.
    testsupport::TestWorld world_;
    engine::Canvas& canvas_ = uitest::MakeCanvas(world_.world(), "Canvas");
    engine::UiDrawList list_;
    engine::GlyphAtlas atlas_;
    engine::UiGeometry geometry_{atlas_};
};

TEST_F(UiGeometryBuild, LinearFillsCutTheQuadFromTheirOrigin) {
    engine::Image& bar = AddImage("Bar", At(100, 50, 200, 20));
    bar.sprite = "rounded-10";
    bar.imageType = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.SetFillAmount(0.25F);
    // One quad is two triangles, 6 vertices. A quarter of the 200 wide bar is 50, so it covers x
    // from 100 to 150.
    ASSERT_EQ(Build().vertices().size(), 6U);
    EXPECT_EQ(XRange(), std::make_pair(100.0F, 150.0F));
    // The shape keeps the whole bar's size, so the rounded end stays where the bar ends.
    EXPECT_EQ(geometry_.vertices().front().half, glm::vec2(100.0F, 10.0F));
    // The vertex mode carries the shape's kind as a float in x and the corner radius, parsed from
    // "rounded-10", in y.
    EXPECT_EQ(geometry_.vertices().front().mode.x, static_cast<float>(engine::UiKind::Rounded));
    EXPECT_FLOAT_EQ(geometry_.vertices().front().mode.y, 10.0F);
    // Origin 1 fills from the right end: 300 - 50 = 250 up to 300.
    bar.fillOrigin = 1;
    Build();
    EXPECT_EQ(XRange(), std::make_pair(250.0F, 300.0F));
    // An empty fill produces no quad at all, not one of zero width.
    bar.SetFillAmount(0.0F);
    EXPECT_TRUE(Build().vertices().empty());
}

TEST_F(UiGeometryBuild, RadialFillsSweepInTheShader) {
    engine::Image& dial = AddImage("Dial", At(0, 0, 100, 100));
    dial.sprite = "circle";
    dial.imageType = engine::ImageType::Filled;
    dial.fillMethod = engine::FillMethod::Radial360;
    dial.SetFillAmount(0.5F);
    // Copied, because the next Build replaces the vertices. The fill holds the sweep in degrees,
    // the filled amount, the start angle and the direction, where -1 is clockwise.
    const engine::UiVertex first = Build().vertices().front();
    EXPECT_EQ(first.fill, glm::vec4(360.0F, 0.5F, -90.0F, -1.0F));
    EXPECT_EQ(first.pivot, glm::vec2(0.0F));
    dial.fillMethod = engine::FillMethod::Radial90;
    dial.fillOrigin = 2;
    dial.fillClockwise = false;
    const engine::UiVertex corner = Build().vertices().front();
    EXPECT_EQ(corner.fill, glm::vec4(90.0F, 0.5F, 180.0F, 1.0F));
    // A quarter sweep turns around a corner instead of the centre. The pivot is measured from the
    // centre, so half of 100 gives 50 on each axis.
    EXPECT_EQ(corner.pivot, glm::vec2(50.0F, 50.0F));
    // A full dial needs no sweep, which a sweep of 0 degrees tells the shader.
    dial.SetFillAmount(1.0F);
    EXPECT_EQ(Build().vertices().front().fill.x, 0.0F);
}

TEST_F(UiGeometryBuild, TextAndIconsAreGlyphQuadsAndWorldCanvasesComeFirst) {
    if (!atlas_.HasFont(engine::FontKind::Text) || !atlas_.HasFont(engine::FontKind::Icons)) {
        GTEST_SKIP() << "the DejaVu and Font Awesome fonts are not installed";
    }
    engine::RectTransform& label = uitest::MakeElement(canvas_.sceneObject(), "Label", At(0, 0, 300, 60));
    uitest::AddTo<engine::Text>(label).text = "<sprite index=0>250";
    AddImage("Star", At(0, 100, 40, 40)).sprite = "star";
    // Created last, yet its quad must come first in the vertices, since world canvases are placed
    // before screen ones.
    engine::Canvas& sign =
        uitest::MakeCanvas(world_.world(), "Sign", 0, engine::CanvasRenderMode::WorldSpace);
    uitest::AddTo<engine::Image>(uitest::MakeElement(sign.sceneObject(), "Back", At(0, 0, 10, 10)));
    Build();
    // The sprite tag counts as one glyph, "250" as three and the star image as one: 5. The sign's
    // plain quad makes 6 quads of 6 vertices, and its 6 vertices put the first screen vertex at
    // index 6.
    EXPECT_EQ(geometry_.glyphCount(), 5);
    EXPECT_EQ(geometry_.firstScreenVertex(), 6U);
    EXPECT_EQ(geometry_.vertices().size(), 6U * 6U);
    const auto screen = geometry_.vertices().subspan(geometry_.firstScreenVertex());
    EXPECT_TRUE(std::all_of(screen.begin(), screen.end(), [](const engine::UiVertex& vertex) {
        return vertex.mode.x == static_cast<float>(engine::UiKind::Glyph);
    }));
}

// A label keeps its layout from frame to frame, is laid out again when its text changes, and fades with
// its group.
TEST_F(UiGeometryBuild, LabelsFollowTheirTextAndTheirGroupsFade) {
    if (!atlas_.HasFont(engine::FontKind::Text)) {
        GTEST_SKIP() << "the DejaVu font is not installed";
    }
    engine::RectTransform& label = uitest::MakeElement(canvas_.sceneObject(), "Label", At(0, 0, 300, 60));
    auto& text = uitest::AddTo<engine::Text>(label);
    text.text = "12";
    auto* group = label.sceneObject().AddComponent<engine::CanvasGroup>();
    Build();
    EXPECT_EQ(geometry_.glyphCount(), 2);
    // A layout kept from the first Build would still give 2 glyphs here.
    text.text = "1234";
    Build();
    EXPECT_EQ(geometry_.glyphCount(), 4);
    // Only the group changes, not the text, so a kept layout must still take the new alpha. 0.5 is
    // exact in a float, which allows the plain comparison below.
    group->alpha = 0.5F;
    Build();
    EXPECT_EQ(geometry_.glyphCount(), 4);
    EXPECT_TRUE(std::all_of(geometry_.vertices().begin(), geometry_.vertices().end(),
                            [](const engine::UiVertex& vertex) { return vertex.color.a == 0.5F; }));
    // Going from four glyphs to one shows that none of the longer text's quads are left behind.
    text.text = "9";
    Build();
    EXPECT_EQ(geometry_.glyphCount(), 1);
}

} // namespace
