/*
 * Declares the component that redraws a stage's bars through timed routines, with UpdateVisual
 * choosing the direction and DrawSlider working out each bar's numbers.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <algorithm>
#include <vector>

class StageSliderUI;

// The part bars of the running stage, drawn one after another.
class StageSliderHandler : public engine::Component {
public:
    // Position in this list is the part index.
    std::vector<engine::Ref<StageSliderUI>> sliderUIs;

    // Both the wait between bars and the length of each bar's tween.
    static constexpr float kStepSeconds = 0.05F;

    engine::Routine UpdateSliders(int stagePartIndex, int taskCurrent, std::vector<int> taskUpperBounds);
    engine::Routine UpdateSlidersReverse(int stagePartIndex, int taskCurrent,
                                         std::vector<int> taskUpperBounds);
    void UpdateVisual(int stagePartIndex, int taskCurrent, const std::vector<int>& taskUpperBounds,
                      bool reverse);

private:
    void DrawSlider(std::size_t index, int stagePartIndex, int taskCurrent,
                    const std::vector<int>& bounds) const;
};
