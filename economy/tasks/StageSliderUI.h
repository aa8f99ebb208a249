#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Slider;
class Text;
} // namespace engine

// The bar of one stage part with its "done/total" label.
class StageSliderUI : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> taskProgressTMP;
    engine::TweenHandle sliderTween;

    void UpdateVisual(int taskCurrent, int taskUpperBound, float duration);
    // The bar's fill for a part; a part without tasks counts as full.
    static float Fill(int taskCurrent, int taskUpperBound);
};
