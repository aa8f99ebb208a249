/*
 * Checks the two independent animations of a progress bar: the scale of its slider object, which
 * shows and hides it, and the slider's fill value. Each has its own tween handle, activateTween
 * and sliderTween, and starting one replaces only a running tween of the same kind. The tests step
 * a world frame by frame and compare halfway values with the easing curves, then check the end
 * state, interruption and destruction.
 */
#include "airside/vehicles/ProgressBar.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::Ease;
using engine::EvaluateEase;
using testsupport::TestWorld;

// Frames in one simulated second; the bare frame counts below are on the same scale, so 12 frames
// are 0.2 s.
constexpr int kSecond = 60;

// A bar object with its slider and icon below it, the slider shown at full size.
struct Bar {
    ProgressBar* bar = nullptr;
    engine::Slider* slider = nullptr;
    engine::Image* icon = nullptr;

    engine::SceneObject& sliderObject() const { return slider->sceneObject(); }
    float scale() const { return slider->transform().localScale().x; }
};

// The icon hangs below the slider and therefore scales and hides with it. The returned pointers
// belong to the world and are valid only while that world lives.
Bar MakeBar(TestWorld& tw) {
    Bar made;
    engine::SceneObject& root = tw->CreateObject("ProgressBar");
    engine::SceneObject& slider = tw->CreateObject("Slider");
    slider.transform().SetParent(&root.transform(), false);
    engine::SceneObject& icon = tw->CreateObject("Icon");
    icon.transform().SetParent(&slider.transform(), false);
    made.slider = slider.AddComponent<engine::Slider>();
    made.icon = icon.AddComponent<engine::Image>();
    made.bar = root.AddComponent<ProgressBar>();
    made.bar->slider = made.slider;
    made.bar->iconImage = made.icon;
    return made;
}

TEST(ProgressBar, DeactivateShrinksWithOutCircThenHidesTheSlider) {
    TestWorld tw;
    const Bar bar = MakeBar(tw);
    bar.bar->Deactivate();
    // Twelve frames are half of the 0.4 s shrink. OutCirc gives about 0.866 at the halfway point,
    // so the scale is near 0.134; the second twelve frames finish it.
    tw.Step(12);
    EXPECT_NEAR(bar.scale(), 1.0F - EvaluateEase(Ease::OutCirc, 0.5F), 1e-4F);
    EXPECT_TRUE(bar.sliderObject().activeSelf()) << "hidden only when the shrink completes";
    tw.Step(12);
    EXPECT_EQ(bar.scale(), 0.0F);
    EXPECT_FALSE(bar.sliderObject().activeSelf());
}

TEST(ProgressBar, ActivateShowsAndGrowsWithOutBack) {
    TestWorld tw;
    const Bar bar = MakeBar(tw);
    // The bar starts at full size, so it is hidden first; 30 frames outlast the 24 of the shrink
    // and leave the scale at zero for the growth to start from.
    bar.bar->Deactivate();
    tw.Step(kSecond / 2);
    ASSERT_FALSE(bar.sliderObject().activeSelf());
    bar.bar->Activate();
    EXPECT_TRUE(bar.sliderObject().activeSelf()) << "shown at once";
    tw.Step(12);
    EXPECT_NEAR(bar.scale(), EvaluateEase(Ease::OutBack, 0.5F), 1e-4F);
    EXPECT_GT(bar.scale(), 1.0F) << "OutBack overshoots";
    tw.Step(12);
    EXPECT_EQ(bar.scale(), 1.0F);
}

TEST(ProgressBar, ActivateDuringAHideCancelsIt) {
    TestWorld tw;
    const Bar bar = MakeBar(tw);
    bar.bar->Deactivate();
    bar.bar->Activate();
    tw.Step(kSecond);
    EXPECT_TRUE(bar.sliderObject().activeSelf()) << "the killed hide never deactivates the slider";
    EXPECT_EQ(bar.scale(), 1.0F);

    bar.bar->Deactivate();
    // Six frames are a quarter of the shrink, so this second round interrupts a hide that has
    // visibly begun, while the first cancelled one before any frame had run.
    tw.Step(6);
    const float shrunk = bar.scale();
    ASSERT_LT(shrunk, 1.0F);
    bar.bar->Activate();
    tw.Step(1);
    EXPECT_GT(bar.scale(), shrunk) << "grows again from its current scale";
    tw.Step(kSecond);
    EXPECT_TRUE(bar.sliderObject().activeSelf());
    EXPECT_EQ(bar.scale(), 1.0F);
}

TEST(ProgressBar, ShowAndHideCanBeRepeatedAfterTheyFinish) {
    TestWorld tw;
    const Bar bar = MakeBar(tw);
    for (int round = 0; round < 3; ++round) {
        bar.bar->Deactivate();
        tw.Step(kSecond / 2);
        EXPECT_FALSE(bar.sliderObject().activeSelf()) << "round " << round;
        EXPECT_FALSE(bar.bar->activateTween.IsActive()) << "a finished tween reads inactive";
        bar.bar->Activate();
        tw.Step(kSecond / 2);
        EXPECT_TRUE(bar.sliderObject().activeSelf()) << "round " << round;
        EXPECT_EQ(bar.scale(), 1.0F) << "round " << round;
    }
}

// The value is probed after probeFrames and again once the duration has fully passed. Without
// reset the fill starts at the current 0.5: filling to 1 in two seconds gives 0.75 after one
// second, and emptying in one second gives 0.25 after half of it.
struct FillCase {
    const char* name;
    float duration;
    float target;
    bool reset;
    int probeFrames;
    float atProbe;
    float atEnd;
};

// Every case starts from a half-full bar.
const FillCase kFillCases[] = {
    {"reset jumps to zero and fills in the duration", 2.0F, 1.0F, true, kSecond, 0.5F, 1.0F},
    {"without reset it fills from where it is", 2.0F, 1.0F, false, kSecond, 0.75F, 1.0F},
    {"empties linearly too", 1.0F, 0.0F, false, kSecond / 2, 0.25F, 0.0F},
    {"zero duration lands at once", 0.0F, 0.7F, false, 1, 0.7F, 0.7F},
};

TEST(ProgressBar, SliderAnimationTable) {
    for (const FillCase& c : kFillCases) {
        TestWorld tw;
        const Bar bar = MakeBar(tw);
        bar.slider->SetValue(0.5F);
        bar.bar->RenderSliderAnimation(c.duration, c.target, c.reset);
        // Checked before any step, because a reset has to show zero within the call itself.
        if (c.reset) {
            EXPECT_EQ(bar.slider->value(), 0.0F) << c.name;
        }
        tw.Step(c.probeFrames);
        EXPECT_NEAR(bar.slider->value(), c.atProbe, 1e-4F) << c.name;
        tw.StepSeconds(c.duration);
        EXPECT_EQ(bar.slider->value(), c.atEnd) << c.name;
        EXPECT_FALSE(bar.bar->sliderTween.IsActive()) << c.name;
    }
}

TEST(ProgressBar, ANewFillReplacesTheRunningOne) {
    TestWorld tw;
    const Bar bar = MakeBar(tw);
    bar.bar->RenderSliderAnimation(2.0F, 1.0F, true);
    // A copy of the handle, since the next call overwrites the field.
    const engine::TweenHandle first = bar.bar->sliderTween;
    tw.Step(kSecond);
    bar.bar->RenderSliderAnimation(1.0F, 0.2F, false);
    EXPECT_FALSE(first.IsActive());
    // Two seconds outlast both fills, so a surviving first fill would have ended on 1.0 instead of
    // 0.2.
    tw.Step(2 * kSecond);
    EXPECT_EQ(bar.slider->value(), 0.2F) << "the first fill does not come back";
}

TEST(ProgressBar, SettingTheSliderLeavesARunningFillAlone) {
    TestWorld tw;
    const Bar bar = MakeBar(tw);
    bar.bar->RenderSliderAnimation(1.0F, 1.0F, true);
    tw.Step(kSecond / 2);
    // Writes the value without touching the tween; the fill's next update overwrites it, and it
    // still ends at its target on time.
    bar.bar->RenderSlider(0.1F);
    EXPECT_EQ(bar.slider->value(), 0.1F);
    EXPECT_TRUE(bar.bar->sliderTween.IsPlaying());
    tw.Step(kSecond / 2);
    EXPECT_EQ(bar.slider->value(), 1.0F);
}

TEST(ProgressBar, FillAndShowDoNotKillEachOther) {
    TestWorld tw;
    const Bar bar = MakeBar(tw);
    bar.bar->RenderSliderAnimation(1.0F, 1.0F, true);
    // Replacing the hide with a show kills activateTween, and the fill must survive that.
    bar.bar->Deactivate();
    bar.bar->Activate();
    EXPECT_TRUE(bar.bar->sliderTween.IsPlaying());
    tw.Step(kSecond);
    EXPECT_EQ(bar.slider->value(), 1.0F);
}

TEST(ProgressBar, DestroyedBarStopsItsAnimations) {
    TestWorld tw;
    const Bar bar = MakeBar(tw);
    bar.bar->RenderSliderAnimation(1.0F, 1.0F, true);
    bar.bar->Deactivate();
    // The handles are copied out because the bar's fields cannot be read once it is destroyed.
    const engine::TweenHandle fill = bar.bar->sliderTween;
    const engine::TweenHandle hide = bar.bar->activateTween;
    tw.Step(kSecond / 4);
    // Only the component goes; the slider object stays and can still be inspected. At 15 frames
    // both animations are unfinished, the hide having 9 frames left.
    tw->Destroy(*bar.bar);
    tw.Step(kSecond);
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FALSE(hide.IsActive());
    EXPECT_LT(bar.slider->value(), 1.0F);
    EXPECT_TRUE(bar.sliderObject().activeSelf()) << "the dropped hide does not complete";
}

TEST(ProgressBar, SetSpriteChangesTheIcon) {
    TestWorld tw;
    const Bar bar = MakeBar(tw);
    bar.bar->SetSprite("fuel");
    EXPECT_EQ(bar.icon->sprite, "fuel");
}

} // namespace
