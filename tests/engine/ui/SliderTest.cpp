/*
 * Tests a slider's value rules, its change event, the way it sizes its fill, and pointer input.
 * Build makes a canvas with a track, a stretched fill area and a fill, then records every reported
 * value in the scene. Tests drive the slider through its setters or through a UiEventSystem and
 * read back the value, the fill rectangle or the recorded changes. The expected numbers depend on
 * the track's position and its width of 400.
 */
#include "engine/ui/Slider.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/engine/ui/UiBuilders.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::Listener;
using engine::Slider;
using testsupport::TestWorld;

// The listener added by Build keeps a reference to this struct, so it must stay at the same
// address for as long as the slider can report changes.
struct SliderScene {
    Slider* slider = nullptr;
    engine::RectTransform* fill = nullptr;
    std::vector<float> changes;
};

// A slider at (100, 100, 400, 40) with a fill area that covers it and a fill inside.
void Build(engine::World& world, SliderScene& scene) {
    engine::Canvas& canvas = uitest::MakeCanvas(world, "Canvas");
    engine::RectTransform& track =
        uitest::MakeElement(canvas.sceneObject(), "Bar", uitest::At(100, 100, 400, 40));
    uitest::AddTo<engine::Image>(track);
    // Anchors from corner to corner with no extra size make an element take its parent's whole
    // rectangle, so the fill starts out as large as the track.
    const uitest::Layout stretch{{0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {0.0F, 0.0F}, {}};
    engine::RectTransform& area = uitest::MakeElement(track.sceneObject(), "FillArea", stretch);
    scene.fill = &uitest::MakeElement(area.sceneObject(), "Fill", stretch);
    uitest::AddTo<engine::Image>(*scene.fill);
    scene.slider = &uitest::AddTo<Slider>(track);
    scene.slider->fillRect = scene.fill;
    scene.slider->onValueChanged.AddListener(
        Listener<float>::Function([&scene](float value) { scene.changes.push_back(value); }));
}

struct ClampCase {
    float min;
    float max;
    bool wholeNumbers;
    float input;
    float expected;
};

// Whole-number sliders round to the nearest integer, and the half in 2.5 goes to the even
// neighbour, 2. Clamping still applies to them: 11.2 ends at 10.
const ClampCase kClampCases[] = {
    {0, 1, false, 0.5F, 0.5F},  {0, 1, false, 1.5F, 1.0F},   {0, 1, false, -2.0F, 0.0F},
    {5, 10, false, 0.0F, 5.0F}, {0, 10, true, 3.4F, 3.0F},   {0, 10, true, 3.6F, 4.0F},
    {0, 10, true, 2.5F, 2.0F},  {0, 10, true, 11.2F, 10.0F},
};

class SliderClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(SliderClamp, ValueStaysInRange) {
    const ClampCase& c = GetParam();
    TestWorld tw;
    SliderScene scene;
    Build(tw.world(), scene);
    // The range and the rounding flag are in place before the value is set, so the result depends
    // only on the last call. In the 5 to 10 case the minimum lies above the initial maximum of 1
    // until the next line raises that.
    scene.slider->wholeNumbers = c.wholeNumbers;
    scene.slider->SetMinValue(c.min);
    scene.slider->SetMaxValue(c.max);
    scene.slider->SetValue(c.input);
    EXPECT_FLOAT_EQ(scene.slider->value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderClamp, ::testing::ValuesIn(kClampCases));

// Three of the seven calls report a change. The repeated 0.5 is silent, 2 is clamped to 1 and
// reported, and 3 clamps to the same 1. Lowering the maximum to 0.4 pulls the value down and
// reports it, while raising it to 0.9 moves nothing. The last call changes the value without
// adding an entry.
TEST(Slider, ValueChangedOnlyWhenTheValueChanges) {
    TestWorld tw;
    SliderScene scene;
    Build(tw.world(), scene);
    Slider& slider = *scene.slider;
    slider.SetValue(0.5F);
    slider.SetValue(0.5F);
    slider.SetValue(2.0F);
    slider.SetValue(3.0F); // still clamped to 1
    slider.SetMaxValue(0.4F);
    slider.SetMaxValue(0.9F); // the value 0.4 is inside the new range
    slider.SetValueWithoutNotify(0.1F);
    EXPECT_EQ(scene.changes, (std::vector<float>{0.5F, 1.0F, 0.4F}));
    EXPECT_FLOAT_EQ(slider.value(), 0.1F);
}

TEST(Slider, FillShowsTheNormalizedValue) {
    TestWorld tw;
    SliderScene scene;
    Build(tw.world(), scene);
    scene.slider->SetMaxValue(8.0F);
    scene.slider->SetValue(2.0F);
    // A value of 2 in a range of 0 to 8 is a quarter, so the fill's right anchor sits at 0.25 and
    // its width is 100 of 400.
    EXPECT_EQ(scene.fill->anchorMax(), glm::vec2(0.25F, 1.0F));
    EXPECT_TRUE(uitest::Near(scene.fill->WorldRect(), {100, 100, 100, 40}));

    // The direction is a plain field, so the value set after it is what lays out the fill again.
    // Three quarters from the right is 300 wide and starts at 500 - 300 = 200.
    scene.slider->direction = engine::SliderDirection::RightToLeft;
    scene.slider->SetValue(6.0F);
    EXPECT_TRUE(uitest::Near(scene.fill->WorldRect(), {200, 100, 300, 40}));

    auto* image = scene.fill->GetComponent<engine::Image>();
    // A filled image shows the value through its fill amount, so its rectangle goes back to
    // covering the whole area instead of shrinking as well.
    image->imageType = engine::ImageType::Filled;
    scene.slider->SetValue(4.0F);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5F);
    EXPECT_TRUE(uitest::Near(scene.fill->WorldRect(), {100, 100, 400, 40}));
}

TEST(Slider, PressAndDragSetTheValueUnderThePointer) {
    TestWorld tw;
    SliderScene scene;
    Build(tw.world(), scene);
    engine::UiEventSystem events(tw.world());
    // The value is the pointer's distance along the track: (200 - 100) / 400 = 0.25.
    events.PointerDown({200.0F, 120.0F});
    EXPECT_FLOAT_EQ(scene.slider->value(), 0.25F);
    // This point is well above the track, but a drag that began on it continues and only x counts.
    // The next move, past the right end, clamps to 1.
    events.PointerMove({400.0F, 300.0F});
    EXPECT_FLOAT_EQ(scene.slider->value(), 0.75F);
    events.PointerMove({900.0F, 120.0F});
    EXPECT_FLOAT_EQ(scene.slider->value(), 1.0F);
    events.PointerUp({900.0F, 120.0F});

    // The earlier release ended the drag, so this is a fresh press. At x = 150 it would give
    // 0.125, but a slider that is not interactable keeps its value and reports nothing.
    scene.slider->interactable = false;
    events.PointerDown({150.0F, 120.0F});
    events.PointerMove({120.0F, 120.0F});
    events.PointerUp({120.0F, 120.0F});
    EXPECT_FLOAT_EQ(scene.slider->value(), 1.0F);
    EXPECT_EQ(scene.changes, (std::vector<float>{0.25F, 0.75F, 1.0F}));
}

} // namespace
