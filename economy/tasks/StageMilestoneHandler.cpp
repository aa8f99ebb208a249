/*
 * Passes stage progress and prizes to a row of milestone icons, matched by position: icon i
 * belongs to part i, bound i and reward i. Empty references are skipped, and lists shorter than
 * the row are tolerated.
 */
#include "economy/tasks/StageMilestoneHandler.h"

#include "economy/rewards/RewardSO.h"
#include "economy/tasks/StageMilestoneUI.h"

engine::Routine StageMilestoneHandler::UpdateMilestones(int stagePartIndex, int taskCurrent,
                                                        std::vector<int> taskUpperBounds) {
    for (std::size_t i = 0; i < stageMilestoneUIs.size(); ++i) {
        StageMilestoneUI* milestone = stageMilestoneUIs[i].Get();
        if (!milestone) {
            continue;
        }
        const int index = static_cast<int>(i);
        const int bound = i < taskUpperBounds.size() ? taskUpperBounds[i] : 0;
        // Earlier parts are done whatever the count. With bounds 3 and 2, part 1 and count 1, icon
        // 0 is done and icon 1 is not; count 2 completes it too.
        milestone->SetDoneStatus(index < stagePartIndex || (index == stagePartIndex && taskCurrent >= bound));
    }
    co_await engine::WaitSeconds{kSettleSeconds};
}

void StageMilestoneHandler::UpdateRewardVisuals(const std::vector<RewardSO*>& rewards) {
    for (std::size_t i = 0; i < stageMilestoneUIs.size(); ++i) {
        StageMilestoneUI* milestone = stageMilestoneUIs[i].Get();
        const RewardSO* reward = i < rewards.size() ? rewards[i] : nullptr;
        if (milestone && reward) {
            milestone->SetPrizeIcon(reward->icon, static_cast<float>(reward->count));
        }
    }
}

void StageMilestoneHandler::GetPrize(int index, RewardSO* reward) {
    if (index < 0 || static_cast<std::size_t>(index) >= stageMilestoneUIs.size()) {
        return;
    }
    if (StageMilestoneUI* milestone = stageMilestoneUIs[static_cast<std::size_t>(index)].Get()) {
        milestone->GetPrize(reward);
    }
}

void StageMilestoneHandler::UpdateVisual(int stagePartIndex, int taskCurrent,
                                         const std::vector<int>& taskUpperBounds) {
    // The bounds are copied into the routine, which can outlive the caller's vector.
    StartRoutine(UpdateMilestones(stagePartIndex, taskCurrent, taskUpperBounds));
}
