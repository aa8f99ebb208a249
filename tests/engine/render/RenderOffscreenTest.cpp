/*
 * Loads a fixture scene, lets OpenGL draw it offscreen and judges the result by the colours of
 * single pixels. A draw steps the world and then reads back the frame that step produced, so a
 * change to a component shows up at the next draw. Points to sample come from projecting world
 * positions through the main camera or from the rectangles of UI elements. The renderer is owned
 * by the render system inside the test world, and the fixture keeps a plain pointer to it for
 * reading frames and counters. The last test compares those counters with the plan of a renderer
 * that draws nothing.
 */
#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/engine/render/OffscreenGl.h"
#include "tests/engine/ui/UiBuilders.h"
#include "tests/support/TestWorld.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using rendertest::ColorAt;
using rendertest::Rgb;

constexpr engine::ScreenMetrics kScreen{200, 400, 160.0F, 60.0};

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    // The distance runs over the three channels together: a tolerance of 0.04 allows one channel
    // to be off by 0.04, or three by about 0.023 each.
    if (glm::length(actual - expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ") is not near ("
           << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

testsupport::TestWorldOptions FixtureOptions() {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::FixturesDir() / "render";
    return options;
}

// The render fixture, drawn by OpenGL into a small portrait screen.
class RenderOffscreen : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(gl_);
        auto renderer = gl_.MakeRenderer();
        ASSERT_TRUE(renderer) << gl_.error;
        // The plain pointer has to be taken before the move below, which leaves the local owner
        // empty.
        renderer_ = renderer.get();
        world_.world().GetSystem<engine::RenderSystem>()->SetRenderer(std::move(renderer));
        // Set before the scene loads, so the first frame is already drawn at the size the tests
        // compute with.
        engine::Screen::Set(world_.world(), kScreen);
        ASSERT_TRUE(world_.LoadScene("RenderFixture"));
    }

    engine::FrameImage Draw() {
        // Drawing happens during the step; reading first would return the frame before the latest
        // changes.
        world_.Step();
        return renderer_->ReadFrame();
    }
    glm::vec2 ScreenPointOf(const glm::vec3& worldPoint) {
        // The depth is dropped. Some tests ask for a point before their first Draw, so the camera
        // has to project correctly as soon as the scene is loaded.
        return glm::vec2(engine::Camera::main(world_.world())->WorldToScreenPoint(worldPoint));
    }
    engine::Rect RectOf(const char* path) {
        return world_->Find(path)->GetComponent<engine::RectTransform>()->WorldRect();
    }
    engine::MeshRenderer& Box() { return *world_->Find("RedBox")->GetComponent<engine::MeshRenderer>(); }

    // Declared first: the context outlives the world and the renderer inside it.
    rendertest::OffscreenGl gl_;
    testsupport::TestWorld world_{FixtureOptions()};
    // Not an owner; it stays null when SetUp stops early.
    engine::GlRenderer* renderer_ = nullptr;
};

TEST_F(RenderOffscreen, FrameHasTheScreensSize) {
    const engine::FrameImage frame = Draw();
    EXPECT_EQ(frame.width, kScreen.width);
    EXPECT_EQ(frame.height, kScreen.height);
    // The size changes while the scene is running; the next frame has to follow it without a
    // reload or a new renderer.
    engine::Screen::Set(world_.world(), {120, 260, 160.0F, 60.0});
    const engine::FrameImage resized = Draw();
    EXPECT_EQ(resized.width, 120);
    EXPECT_EQ(resized.height, 260);
}

TEST_F(RenderOffscreen, KeyRegionsShowSkyBoxGroundAndWidgets) {
    const engine::FrameImage frame = Draw();
    ASSERT_FALSE(frame.empty());
    // Ambient light only on the box's side facing the camera: the light comes from the side.
    const glm::vec3 ambient = Rgb(0x666666);
    const engine::Rect button = RectOf("Canvas/Button");
    const engine::Rect clip = RectOf("Canvas/Clip");
    struct Region {
        const char* what;
        glm::vec2 point;
        glm::vec3 expected;
        float tolerance;
    };
    // Screen points count y upwards from the bottom, so height - 2 lies just below the top edge.
    // The box's expected colour is its own times the ambient light: 0x66 is 0.4 of full, so red
    // 0xD0 (0.816) comes out near 0.326.
    const Region regions[] = {
        {"sky at the top", {2.0F, kScreen.height - 2.0F}, Rgb(0x3366CC), 0.04F},
        {"box front", ScreenPointOf({0.0F, 1.0F, -1.0F}), Rgb(0xD03030) * ambient, 0.04F},
        {"button centre", button.center(), Rgb(0xFF00FF), 0.02F},
        {"button edge", {button.x + 2.0F, button.center().y}, Rgb(0xFF00FF), 0.02F},
        {"masked child inside the mask", clip.center(), Rgb(0xFF8000), 0.02F},
    };
    for (const Region& region : regions) {
        EXPECT_TRUE(Near(ColorAt(frame, region.point), region.expected, region.tolerance)) << region.what;
    }
    // Rounded corners leave the corner pixel to what lies behind; the mask cuts its child off.
    EXPECT_FALSE(Near(ColorAt(frame, button.min() + glm::vec2(1.0F)), Rgb(0xFF00FF), 0.3F));
    // Ten pixels right of the mask, at its middle height: the child's orange must be gone there.
    EXPECT_FALSE(Near(ColorAt(frame, {clip.max().x + 10.0F, clip.center().y}), Rgb(0xFF8000), 0.3F));
}

TEST_F(RenderOffscreen, LabelIsDrawnInsideItsRectangleOnly) {
    const engine::FrameImage frame = Draw();
    const engine::Rect title = RectOf("Canvas/Title");
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            // The tolerance counts pixels close to the full text colour; blended pixels at the
            // glyph edges fall outside it and count for neither side.
            if (!Near(ColorAt(frame, x, y), Rgb(0xFFEE00), 0.15F)) {
                continue;
            }
            (title.Contains({x + 0.5F, y + 0.5F}) ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 150);
    EXPECT_EQ(outside, 0);
}

TEST_F(RenderOffscreen, BoxShadowDarkensTheGroundAwayFromTheLight) {
    const engine::FrameImage frame = Draw();
    // The light shines towards +x: the shadow lies right of the box, the ground left of it is lit.
    const glm::vec3 shadowed = ColorAt(frame, ScreenPointOf({1.6F, 0.0F, -0.8F}));
    // The mirror image of the shadowed point, at the same distance from the box, so the two differ
    // by the light and not by their place on the ground.
    const glm::vec3 lit = ColorAt(frame, ScreenPointOf({-1.6F, 0.0F, -0.8F}));
    const glm::vec3 ground = Rgb(0x60B050);
    // In full shadow the ambient light alone remains, 0.4 of the ground's own colour.
    EXPECT_TRUE(Near(shadowed, ground * Rgb(0x666666), 0.05F));
    EXPECT_GT(glm::length(lit), glm::length(shadowed) * 1.5F);
    // With the shadow switched off the same point has to match the lit side, which proves that the
    // darkness came from the shadow and not from the ground's shading.
    world_->Find("Environment")->GetComponent<engine::RenderEnvironment>()->shadowStrength = 0.0F;
    const engine::FrameImage unshadowed = Draw();
    EXPECT_TRUE(Near(ColorAt(unshadowed, ScreenPointOf({1.6F, 0.0F, -0.8F})), lit, 0.03F));
}

TEST_F(RenderOffscreen, FadingBoxShowsWhatLiesBehind) {
    // One fixed point on the box's front is sampled in the three draws, so alpha is the sole thing
    // that changes between them.
    const glm::vec2 front = ScreenPointOf({0.0F, 1.5F, -1.0F});
    const glm::vec3 solid = ColorAt(Draw(), front);
    Box().alpha = 0.0F;
    const glm::vec3 behind = ColorAt(Draw(), front);
    EXPECT_FALSE(Near(behind, solid, 0.1F));
    Box().alpha = 0.5F;
    const glm::vec3 half = ColorAt(Draw(), front);
    // Both faces the view passes through blend in; the result lies between the two.
    EXPECT_LT(glm::length(half - behind), glm::length(solid - behind));
    // The lower bound rules out a half-faded box that is not drawn at all, which would pass the
    // check above with a distance of zero.
    EXPECT_GT(glm::length(half - behind), 0.05F);
}

TEST_F(RenderOffscreen, WorldSpaceCanvasIsHiddenBehindNearerMeshes) {
    engine::Canvas& sign =
        uitest::MakeCanvas(world_.world(), "Sign", 0, engine::CanvasRenderMode::WorldSpace);
    // 100 canvas units at a scale of 0.01 make a sign one world unit wide.
    sign.transform().SetLocalScale(glm::vec3(0.01F));
    sign.GetComponent<engine::RectTransform>()->SetSizeDelta({100.0F, 100.0F});
    engine::RectTransform& face =
        uitest::MakeElement(sign.sceneObject(), "Face", {{0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0}, {0, 0}});
    uitest::AddTo<engine::Image>(face).color = {0.0F, 1.0F, 1.0F, 1.0F};
    sign.transform().SetPosition({0.0F, 1.0F, -2.0F});
    // The sign stands at z = -2, nearer to the camera than the box's front at z = -1. Its colour
    // arrives unchanged, without the ambient factor that the box gets.
    EXPECT_TRUE(Near(ColorAt(Draw(), ScreenPointOf({0.0F, 1.0F, -2.0F})), Rgb(0x00FFFF), 0.02F));
    // Behind the box: the box's front face covers it.
    sign.transform().SetPosition({0.0F, 1.0F, 3.0F});
    EXPECT_TRUE(
        Near(ColorAt(Draw(), ScreenPointOf({0.0F, 1.0F, 3.0F})), Rgb(0xD03030) * Rgb(0x666666), 0.04F));
}

TEST_F(RenderOffscreen, DrawCallsAreThoseTheNullRendererPlans) {
    // The copies stand in a row from x = -8 to x = 7.6 and share the box's mesh, so they should
    // add instances but no draw calls.
    for (int i = 0; i < 40; ++i) {
        auto& copy = world_->Instantiate(*world_->Find("RedBox"));
        copy.transform().SetPosition({-8.0F + 0.4F * static_cast<float>(i), 0.5F, 6.0F});
    }
    Draw();
    // The planner runs on the world as Draw left it, so both sets of counters describe the same
    // state.
    engine::NullRenderer planner;
    planner.RenderFrame(world_.world());
    EXPECT_EQ(renderer_->stats().drawCalls, planner.stats().drawCalls);
    // Sky, shadow and opaque passes for the two meshes, and one screen-space layer.
    EXPECT_EQ(renderer_->stats().drawCalls, 1 + 2 + 2 + 1);
    // The box, its 40 copies and one other mesh. An instance counts once although it is drawn in
    // the shadow pass and again in the opaque pass.
    EXPECT_EQ(renderer_->stats().meshInstances, 42);
    EXPECT_EQ(renderer_->stats().triangles, planner.stats().triangles);
}

} // namespace
