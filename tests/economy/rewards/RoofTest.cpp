/*
 * Checks the roof's fade in whole frames: it runs to opaque by itself from the first frame, and
 * ChangeTransparency starts another one from the current opacity. Tests that call
 * ChangeTransparency usually step past the opening fade first, so that only their own fade is at
 * work. Alpha is read from the renderer just before and just after the fifteenth frame, which
 * leaves room for rounding in the summed frame times.
 */
#include "economy/rewards/Roof.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

// Whole frames of 1/60 s: the fade lasts 15 of them.
constexpr int kFadeFrames = 15;
// The colour's own fourth component stays at 1; the fade works on the renderer's separate alpha,
// so the colour must compare equal afterwards.
constexpr engine::Color kRoofColour{0.8F, 0.3F, 0.1F, 1.0F};

// One object with a renderer and a Roof on it, where authoredAlpha is the opacity before the first
// frame. The roof's mat is left unset, so it falls back to this renderer.
struct RoofFixture {
    explicit RoofFixture(TestWorld& tw, float authoredAlpha) {
        engine::SceneObject& object = tw->CreateObject("Roof");
        renderer = object.AddComponent<engine::MeshRenderer>();
        renderer->color = kRoofColour;
        renderer->alpha = authoredAlpha;
        roof = object.AddComponent<Roof>();
    }
    engine::MeshRenderer* renderer = nullptr;
    Roof* roof = nullptr;
};

TEST(Roof, FadesToOpaqueOverAQuarterSecondFromItsFirstFrame) {
    TestWorld tw;
    RoofFixture fixture(tw, 0.2F);
    tw.Step();
    const float afterFirst = fixture.renderer->alpha;
    EXPECT_GT(afterFirst, 0.2F);
    EXPECT_LT(afterFirst, 1.0F);
    // Twelve more frames make 13 in all, about 0.217 s, which is still short of the end.
    tw.Step(kFadeFrames - 3);
    EXPECT_GT(fixture.renderer->alpha, afterFirst);
    EXPECT_LT(fixture.renderer->alpha, 1.0F) << "still fading shortly before 0.25 s";
    // This brings the total to 16 frames, one past the nominal end.
    tw.Step(3);
    EXPECT_FLOAT_EQ(fixture.renderer->alpha, 1.0F);
    EXPECT_EQ(fixture.renderer->color, kRoofColour);
    EXPECT_FALSE(fixture.roof->tween.IsActive());
}

TEST(Roof, ChangeTransparencyReachesTheGivenOpacityAfterAQuarterSecondKeepingTheColour) {
    struct Case {
        float from;
        float to;
    };
    for (const Case& c : {Case{1.0F, 0.0F}, Case{1.0F, 0.35F}, Case{0.35F, 1.0F}, Case{0.6F, 0.6F}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        TestWorld tw;
        RoofFixture fixture(tw, 1.0F);
        // Lets the opening fade finish; while running, it would overwrite the opacity set on the
        // next line.
        tw.Step(kFadeFrames + 1);
        fixture.renderer->alpha = c.from;
        fixture.roof->ChangeTransparency(c.to);
        EXPECT_FLOAT_EQ(fixture.renderer->alpha, c.from) << "a fade starts from the current opacity";
        tw.Step(kFadeFrames - 2);
        // With equal ends, as in 0.6 to 0.6, the target is met all along, so there is no
        // difference to look for.
        if (c.from != c.to) {
            EXPECT_NE(fixture.renderer->alpha, c.to);
        }
        tw.Step(3);
        EXPECT_FLOAT_EQ(fixture.renderer->alpha, c.to);
        EXPECT_EQ(fixture.renderer->color, kRoofColour);
    }
}

// The second fade must take over at the value the first had reached, without a jump, and the first
// must not write again.
TEST(Roof, ANewFadeReplacesTheRunningOneAndStartsWhereItStood) {
    TestWorld tw;
    RoofFixture fixture(tw, 1.0F);
    tw.Step(kFadeFrames + 1);
    fixture.roof->ChangeTransparency(0.0F);
    tw.Step(6);
    const float midway = fixture.renderer->alpha;
    ASSERT_GT(midway, 0.0F);
    ASSERT_LT(midway, 1.0F);
    fixture.roof->ChangeTransparency(1.0F);
    EXPECT_FLOAT_EQ(fixture.renderer->alpha, midway);
    EXPECT_EQ(engine::Tween::ActiveCount(), 1) << "the fade towards 0 is gone";
    // Past the frame where the old fade would have ended at 0, the roof only ever grows more opaque.
    float previous = midway;
    // The old fade had 9 of its 15 frames left. The loop runs 16, so it covers that moment as well
    // as the end of the new fade.
    for (int frame = 0; frame <= kFadeFrames; ++frame) {
        tw.Step();
        EXPECT_GE(fixture.renderer->alpha, previous) << "frame " << frame;
        previous = fixture.renderer->alpha;
    }
    EXPECT_FLOAT_EQ(fixture.renderer->alpha, 1.0F);
}

// A renderer set in mat takes the fade and the roof's own one stays at 1. The second fixture
// leaves mat unset, and there the own renderer fades.
TEST(Roof, FadesTheAuthoredRendererElseItsOwn) {
    TestWorld tw;
    engine::SceneObject& shell = tw->CreateObject("RoofShell");
    auto* shellRenderer = shell.AddComponent<engine::MeshRenderer>();
    RoofFixture fixture(tw, 1.0F);
    fixture.roof->mat = shellRenderer;
    tw.Step(kFadeFrames + 1);
    fixture.roof->ChangeTransparency(0.25F);
    tw.Step(kFadeFrames + 1);
    EXPECT_FLOAT_EQ(shellRenderer->alpha, 0.25F);
    EXPECT_FLOAT_EQ(fixture.renderer->alpha, 1.0F);

    RoofFixture plain(tw, 1.0F);
    tw.Step();
    plain.roof->ChangeTransparency(0.5F);
    tw.Step(kFadeFrames + 1);
    EXPECT_FLOAT_EQ(plain.renderer->alpha, 0.5F);
}

// There is nothing to compare: the test passes if stepping beyond the fade's end, 18 frames after
// it began, does not crash on the destroyed roof.
TEST(Roof, DestroyingTheRoofMidFadeEndsTheFadeQuietly) {
    TestWorld tw;
    RoofFixture fixture(tw, 1.0F);
    tw.Step(kFadeFrames + 1);
    fixture.roof->ChangeTransparency(0.0F);
    tw.Step(3);
    tw->Destroy(fixture.roof->sceneObject());
    tw.Step(kFadeFrames);
    SUCCEED();
}

// With neither mat nor a renderer on the object there is nothing to fade, so no tween may be
// started.
TEST(Roof, WithoutAnyRendererItDoesNothing) {
    TestWorld tw;
    engine::SceneObject& bare = tw->CreateObject("BareRoof");
    auto* roof = bare.AddComponent<Roof>();
    tw.Step();
    roof->ChangeTransparency(0.0F);
    EXPECT_FALSE(roof->tween.IsActive());
}

TEST(ScenarioConstructionPlot, TheSceneRoofIsOpaqueAQuarterSecondAfterLoading) {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::FixturesDir() / "construction";
    TestWorld tw(options);
    ASSERT_TRUE(tw.LoadScene("Plot"));
    auto* renderer =
        tw->scenes().activeScene().FindByPath("Terminal/Roof")->GetComponent<engine::MeshRenderer>();
    // Read before any step, this is the opacity the scene file gives the roof.
    EXPECT_FLOAT_EQ(renderer->alpha, 0.3F);
    tw.Step(kFadeFrames + 1);
    EXPECT_FLOAT_EQ(renderer->alpha, 1.0F);
}

} // namespace
