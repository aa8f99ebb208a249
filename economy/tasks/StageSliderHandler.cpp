/*
 * Draws the part bars as a staggered routine, forwards or from the last bar back; both directions
 * share DrawSlider and differ only in order.
 */
#include "economy/tasks/StageSliderHandler.h"

#include "economy/tasks/StageSliderUI.h"

void StageSliderHandler::DrawSlider(std::size_t index, int stagePartIndex, int taskCurrent,
                                    const std::vector<int>& bounds) const {
    StageSliderUI* ui = sliderUIs[index].Get();
    if (!ui) {
        return;
    }
    const int bound = index < bounds.size() ? bounds[index] : 0;
    // Clamped before the cast, since a negative part would become a huge unsigned index and show
    // each bar as full.
    const auto part = static_cast<std::size_t>(std::max(stagePartIndex, 0));
    // With bounds 3, 4 and 2, part 1 and count 2, the bars read 3/3, 2/4 and 0/2.
    const int current = index < part ? bound : (index == part ? taskCurrent : 0);
    ui->UpdateVisual(current, bound, kStepSeconds);
}

// The bounds are held by value because they are read again after each wait.
engine::Routine StageSliderHandler::UpdateSliders(int stagePartIndex, int taskCurrent,
                                                  std::vector<int> taskUpperBounds) {
    for (std::size_t i = 0; i < sliderUIs.size(); ++i) {
        DrawSlider(i, stagePartIndex, taskCurrent, taskUpperBounds);
        co_await engine::WaitSeconds{kStepSeconds};
    }
}

engine::Routine StageSliderHandler::UpdateSlidersReverse(int stagePartIndex, int taskCurrent,
                                                         std::vector<int> taskUpperBounds) {
    // Three bars give 2, 1, 0; the unsigned index is tested before it drops.
    for (std::size_t i = sliderUIs.size(); i-- > 0;) {
        DrawSlider(i, stagePartIndex, taskCurrent, taskUpperBounds);
        co_await engine::WaitSeconds{kStepSeconds};
    }
}

void StageSliderHandler::UpdateVisual(int stagePartIndex, int taskCurrent,
                                      const std::vector<int>& taskUpperBounds, bool reverse) {
    StartRoutine(reverse ? UpdateSlidersReverse(stagePartIndex, taskCurrent, taskUpperBounds)
                         : UpdateSliders(stagePartIndex, taskCurrent, taskUpperBounds));
}
