/*
 * Checks that the widget tween shortcuts carry a property from its current value to a target as
 * frames run, and that a tween ends with the object it animates. Each test builds a small canvas
 * in code, starts its tweens and then steps the world, comparing values at known frame counts.
 */
#include "engine/ui/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiBuilders.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

// 30 frames of 1/60 s: halfway through a linear half-second tween after 15 of them.
constexpr float kDuration = 0.5F;
constexpr int kHalfway = 15;

TEST(UiTweens, EachShortcutAnimatesItsProperty) {
    TestWorld tw;
    engine::Canvas& canvas = uitest::MakeCanvas(tw.world(), "Canvas");
    engine::RectTransform& panel =
        uitest::MakeElement(canvas.sceneObject(), "Panel", uitest::At(0, 0, 400, 100));
    auto& group = uitest::AddTo<engine::CanvasGroup>(panel);
    group.alpha = 0.0F;
    auto& image = uitest::AddTo<engine::Image>(panel);
    image.SetFillAmount(1.0F);
    auto& slider = uitest::AddTo<engine::Slider>(panel);
    // Widens the range so that the later target of 8 fits inside it and is not clamped.
    slider.SetMaxValue(10.0F);
    engine::RectTransform& caption = uitest::MakeElement(panel.sceneObject(), "Caption", {});
    auto& label = uitest::AddTo<engine::Text>(caption);
    label.color = engine::Color::Black();

    // Linear easing makes the halfway values plain midpoints: 0 to 1 and 1 to 0 both give 0.5, 0
    // to 8 gives 4, and black to white gives 0.5 in red.
    engine::FadeTo(group, 1.0F, kDuration).SetEase(engine::Ease::Linear);
    engine::FillAmountTo(image, 0.0F, kDuration).SetEase(engine::Ease::Linear);
    engine::ValueTo(slider, 8.0F, kDuration).SetEase(engine::Ease::Linear);
    engine::ColorTo(label, engine::Color::White(), kDuration).SetEase(engine::Ease::Linear);
    // The tween has to go through the slider's own setter path, so listeners hear one change per
    // frame, 15 by the halfway check.
    int sliderChanges = 0;
    slider.onValueChanged.AddListener(engine::Listener<float>::Function([&](float) { ++sliderChanges; }));

    tw.Step(kHalfway);
    EXPECT_NEAR(group.alpha, 0.5F, 1e-3F);
    EXPECT_NEAR(image.fillAmount(), 0.5F, 1e-3F);
    EXPECT_NEAR(slider.value(), 4.0F, 1e-2F);
    EXPECT_NEAR(label.color.r, 0.5F, 1e-3F);
    EXPECT_EQ(sliderChanges, kHalfway);

    // Makes 31 frames in all, one past the nominal 30, so rounding in the summed frame times
    // cannot leave a tween just short of its exact end value.
    tw.Step(kHalfway + 1);
    EXPECT_FLOAT_EQ(group.alpha, 1.0F);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.0F);
    EXPECT_FLOAT_EQ(slider.value(), 8.0F);
    EXPECT_EQ(label.color, engine::Color::White());
}

TEST(UiTweens, TweenDiesWithTheWidgetsObject) {
    TestWorld tw;
    engine::Canvas& canvas = uitest::MakeCanvas(tw.world(), "Canvas");
    engine::RectTransform& bar = uitest::MakeElement(canvas.sceneObject(), "Bar", uitest::At(0, 0, 400, 40));
    auto& slider = uitest::AddTo<engine::Slider>(bar);
    engine::TweenHandle tween = engine::ValueTo(slider, 1.0F, kDuration);
    tw.Step(3);
    ASSERT_TRUE(tween.IsActive());
    tw->Destroy(bar.sceneObject());
    tw.Step();
    EXPECT_FALSE(tween.IsActive());
    // Runs to frame 34, beyond the tween's 30-frame length, so a late write to the destroyed
    // slider would have had its chance to happen.
    tw.Step(30);
}

} // namespace
