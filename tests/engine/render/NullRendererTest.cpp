/*
 * Loads a small scene and checks the numbers a renderer without a display reports for a frame:
 * instances, shadow casters, triangles, draw calls and text. Tests change the fixture through the
 * helpers, call Frame to step the world once, then read the statistics. Many expectations are
 * written as sums so that the part played by each pass stays visible. The queue behind the counts
 * is inspected too, for the order of see-through objects.
 */
#include "engine/render/NullRenderer.h"
#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

testsupport::TestWorldOptions FixtureOptions() {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::FixturesDir() / "render";
    return options;
}

// The render fixture counted by the world's own (null) renderer.
class NullRendererCounts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world_.LoadScene("RenderFixture")); }

    // Steps the world before reading, so changes made since the last call are counted. The result
    // is a reference to the renderer's statistics: copy a number that must survive the next frame.
    const engine::RenderStats& Frame() {
        world_.Step();
        return Renderer().stats();
    }
    engine::NullRenderer& Renderer() {
        // The cast to a reference throws if the world runs another renderer, which fails the test
        // at once instead of reading wrong counts.
        return dynamic_cast<engine::NullRenderer&>(
            world_.world().GetSystem<engine::RenderSystem>()->renderer());
    }
    engine::MeshRenderer& Box() { return *world_->Find("RedBox")->GetComponent<engine::MeshRenderer>(); }
    // Clones the fixture's box, so the copy starts with the same mesh and size, and differs only
    // in position until the test changes it.
    engine::SceneObject& AddBox(const glm::vec3& position) {
        engine::SceneObject& copy = world_->Instantiate(*world_->Find("RedBox"));
        copy.transform().SetPosition(position);
        return copy;
    }

    testsupport::TestWorld world_{FixtureOptions()};
};

TEST_F(NullRendererCounts, FixtureFrameIsCountedAsItWouldBeDrawn) {
    const engine::RenderStats& stats = Frame();
    EXPECT_EQ(stats.meshInstances, 2);
    EXPECT_EQ(stats.shadowCasters, 2);
    EXPECT_EQ(stats.transparentInstances, 0);
    // Two for the plane and twelve for the box. Shadow drawing does not count its triangles a
    // second time.
    EXPECT_EQ(stats.triangles, 2 + 12);
    // Sky; shadow and opaque batches of the plane and the box; the screen-space layer.
    EXPECT_EQ(stats.drawCalls, 1 + 2 + 2 + 1);
    // The button and the masked child; the mask hides its own graphic.
    EXPECT_EQ(stats.uiElements, 2);
    EXPECT_EQ(stats.textLabels, 1);
    EXPECT_EQ(stats.characters, 7);
    EXPECT_EQ(Renderer().frames(), 1);
}

// Fifty copies join the plane and the box, giving 52 instances, yet the draw calls stay the same
// because a batch is formed per mesh and not per object.
TEST_F(NullRendererCounts, CopiesOfAMeshShareItsDrawCalls) {
    const int before = Frame().drawCalls;
    for (int i = 0; i < 50; ++i) {
        AddBox({static_cast<float>(i), 0.0F, 5.0F});
    }
    const engine::RenderStats& stats = Frame();
    EXPECT_EQ(stats.meshInstances, 52);
    EXPECT_EQ(stats.drawCalls, before);
    AddBox({0, 0, 8}).GetComponent<engine::MeshRenderer>()->mesh = engine::PrimitiveType::Cylinder;
    // One more mesh: one more shadow batch and one more opaque batch.
    EXPECT_EQ(Frame().drawCalls, before + 2);
}

TEST_F(NullRendererCounts, FadingRenderersDrawSeeThroughAndStopCastingShadows) {
    struct FadeCase {
        float alpha;
        int instances;
        int transparent;
        int casters;
    };
    // At 0.6 the box is see-through but still casts a shadow; at 0.3 it is drawn without one; at 0
    // it is left out altogether. The remaining caster in the last two rows is the ground.
    const FadeCase cases[] = {{1.0F, 2, 0, 2}, {0.6F, 2, 1, 2}, {0.3F, 2, 1, 1}, {0.0F, 1, 0, 1}};
    for (const FadeCase& fade : cases) {
        SCOPED_TRACE(fade.alpha);
        Box().alpha = fade.alpha;
        const engine::RenderStats& stats = Frame();
        EXPECT_EQ(stats.meshInstances, fade.instances);
        EXPECT_EQ(stats.transparentInstances, fade.transparent);
        EXPECT_EQ(stats.shadowCasters, fade.casters);
    }
    Box().alpha = 1.0F;
    // Transparency in the colour counts just as the separate alpha does, even with alpha back at
    // 1.
    Box().color.a = 0.5F;
    EXPECT_EQ(Frame().transparentInstances, 1);
}

// Each way of hiding is undone before the next is tried, so each drop to 1 has a single cause.
// Destruction comes last because it cannot be undone.
TEST_F(NullRendererCounts, HiddenRenderersAreLeftOut) {
    engine::SceneObject& box = *world_->Find("RedBox");
    Box().SetEnabled(false);
    EXPECT_EQ(Frame().meshInstances, 1);
    Box().SetEnabled(true);
    box.SetActive(false);
    EXPECT_EQ(Frame().meshInstances, 1);
    box.SetActive(true);
    EXPECT_EQ(Frame().meshInstances, 2);
    world_->Destroy(box);
    EXPECT_EQ(Frame().meshInstances, 1);
}

// The boxes are added out of depth order, so the queue has to sort them. Blending needs the
// farthest first: what lies behind must be drawn before what covers it.
TEST_F(NullRendererCounts, SeeThroughInstancesSortFromBackToFront) {
    Box().alpha = 0.5F;
    AddBox({0, 1, 20}).GetComponent<engine::MeshRenderer>()->alpha = 0.5F;
    AddBox({0, 1, -5}).GetComponent<engine::MeshRenderer>()->alpha = 0.5F;
    Frame();
    const auto transparent = Renderer().queue().transparent();
    ASSERT_EQ(transparent.size(), 3U);
    EXPECT_GT(transparent[0].depth, transparent[1].depth);
    EXPECT_GT(transparent[1].depth, transparent[2].depth);
    // Consecutive runs of one mesh: a single batch.
    EXPECT_EQ(Renderer().queue().transparentBatches().size(), 1U);
}

TEST_F(NullRendererCounts, WithoutACameraOnlyTheSkyAndScreenCanvasesDraw) {
    world_->Find("Main Camera")->SetActive(false);
    const engine::RenderStats& stats = Frame();
    // The sky and the screen-space layer. Without a camera the shadow and opaque batches, four
    // calls in the full frame, fall away.
    EXPECT_EQ(stats.drawCalls, 1 + 1);
    EXPECT_EQ(stats.textLabels, 1);
}

TEST_F(NullRendererCounts, ShadowsTurnedOffDropTheShadowPass) {
    world_->Find("Environment")->GetComponent<engine::RenderEnvironment>()->shadowStrength = 0.0F;
    // Two fewer than the full frame's 6: the shadow batches of the plane and the box are gone,
    // while their opaque batches stay.
    EXPECT_EQ(Frame().drawCalls, 1 + 2 + 1);
}

// The fixture's label has 7 characters, so a count of 3 shows that the limit and not the text's
// length is used.
TEST_F(NullRendererCounts, TypewriterLimitCountsOnlyVisibleCharacters) {
    world_->Find("Canvas/Title")->GetComponent<engine::Text>()->maxVisibleCharacters = 3;
    EXPECT_EQ(Frame().characters, 3);
}

} // namespace
