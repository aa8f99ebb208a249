/*
 * Writes a part's count as text and tweens its bar to the matching fraction.
 */
#include "economy/tasks/StageSliderUI.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <string>

float StageSliderUI::Fill(int taskCurrent, int taskUpperBound) {
    if (taskUpperBound <= 0) {
        return 1.0F;
    }
    // A count of 5 out of 4 fills to 1, though the label still shows 5/4.
    return static_cast<float>(std::clamp(taskCurrent, 0, taskUpperBound)) /
           static_cast<float>(taskUpperBound);
}

void StageSliderUI::UpdateVisual(int taskCurrent, int taskUpperBound, float duration) {
    if (engine::Text* label = taskProgressTMP.Get()) {
        label->SetText(std::to_string(taskCurrent) + "/" + std::to_string(taskUpperBound));
    }
    // The old tween is stopped first so two never drive the bar together.
    sliderTween.Kill();
    if (engine::Slider* bar = slider.Get()) {
        sliderTween = engine::ValueTo(*bar, Fill(taskCurrent, taskUpperBound), duration);
    }
}
