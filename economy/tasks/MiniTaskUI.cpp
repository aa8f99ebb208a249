/*
 * Passes a claim on to the task system and hides the hand when the row is focused, at most once
 * per kFocusSeconds.
 */
#include "economy/tasks/MiniTaskUI.h"

#include "economy/tasks/MiniTaskSystem.h"
#include "engine/tween/Tween.h"

void MiniTaskUI::Claim() {
    MiniTaskSystem::Instance()->Claim();
}

void MiniTaskUI::Focus() {
    if (isFocused || !miniTask || !miniTask->HasTarget()) {
        return;
    }
    ToggleHand(false);
    isFocused = true;
    // The row can be destroyed during the delay, so the callback tests a Ref.
    const engine::Ref<MiniTaskUI> self(this);
    engine::Tween::DelayedCall(kFocusSeconds, [self] {
        if (MiniTaskUI* row = self.Get()) {
            row->isFocused = false;
        }
    }).SetLink(*this);
}

std::string MiniTaskUI::CountText(const MiniTaskSO& task) const {
    return std::to_string(task.currentCount) + "/" + std::to_string(task.count);
}
