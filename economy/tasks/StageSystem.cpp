/*
 * Keeps a position as a running stage plus a count of claims inside it, and redraws the bars and
 * milestones from it. AddValue moves one step and runs both the prize and the stage check, while
 * SetValue jumps to a position and runs the stage check alone. The checks only schedule delayed
 * calls, so a prize or the next stage arrives after the step that earned it. Bars, prizes and
 * checks depend on RunningStage and are skipped when the stage index points outside the list.
 */
#include "economy/tasks/StageSystem.h"

#include "economy/tasks/MultiMiniTaskSystem.h"
#include "economy/tasks/StageMilestoneHandler.h"
#include "economy/tasks/StageSliderHandler.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

#include <string>

// Walks the parts with a running sum of the tasks before each one. With parts {2, 3, 1}, index 4
// gives part 1, position 2, and index 2 gives part 1, position 0, since a finished part hands over
// to the next. An index at or past the total gives the last part filled to its count, here part 2,
// position 1.
StageIndices StageSystem::CalculateIndices(const std::vector<int>& taskChapterPartCounts, int taskIndex) {
    if (taskChapterPartCounts.empty()) {
        return {};
    }
    int sum = 0;
    for (std::size_t i = 0; i < taskChapterPartCounts.size(); ++i) {
        if (taskIndex < sum + taskChapterPartCounts[i]) {
            return {static_cast<int>(i), taskIndex - sum};
        }
        sum += taskChapterPartCounts[i];
    }
    const auto last = taskChapterPartCounts.size() - 1;
    return {static_cast<int>(last), taskChapterPartCounts[last]};
}

const Stage* StageSystem::RunningStage() const {
    if (currentStageIndex < 0 || static_cast<std::size_t>(currentStageIndex) >= stages.size()) {
        return nullptr;
    }
    return &stages[static_cast<std::size_t>(currentStageIndex)];
}

void StageSystem::Start() {
    if (stages.empty()) {
        engine::Log::Error("[Stage UI] No stages found");
        return;
    }
    UpdateStageUI();
    UpdateTaskProgress(currentTaskIndex);
}

void StageSystem::UpdateStageUI() {
    if (engine::Text* label = stageTMP.Get()) {
        label->SetText("Stage " + std::to_string(currentStageIndex + 1) + "/" +
                       std::to_string(stages.size()));
    }
    const Stage* stage = RunningStage();
    if (StageMilestoneHandler* milestones = stageMilestoneHandler.Get(); milestones && stage) {
        milestones->UpdateRewardVisuals(stage->rewards);
    }
}

void StageSystem::DrawProgress(StageIndices indices, bool reverse) {
    const Stage* stage = RunningStage();
    if (!stage) {
        return;
    }
    if (StageSliderHandler* sliders = stageSliderHandler.Get()) {
        sliders->UpdateVisual(indices.part, indices.inPart, stage->taskChapterPartCounts, reverse);
    }
    if (StageMilestoneHandler* milestones = stageMilestoneHandler.Get()) {
        milestones->UpdateVisual(indices.part, indices.inPart, stage->taskChapterPartCounts);
    }
}

void StageSystem::UpdateTaskProgress(int taskIndex) {
    if (const Stage* stage = RunningStage()) {
        DrawProgress(CalculateIndices(stage->taskChapterPartCounts, taskIndex), false);
    }
}

void StageSystem::AddValue() {
    const Stage* stage = RunningStage();
    if (!stage || currentTaskIndex >= stage->taskCount) {
        return;
    }
    currentTaskIndex += 1;
    UpdateTaskProgress(currentTaskIndex);
    CheckReward();
    CheckNextStage();
}

// A part ends where the running sum equals the claims made, so parts {2, 3, 1} pay at 2, 5 and 6.
// The first match returns, so a part of zero tasks, which repeats the sum before it, schedules no
// second prize.
void StageSystem::CheckReward() {
    const Stage* stage = RunningStage();
    if (!stage) {
        return;
    }
    int sum = 0;
    for (std::size_t i = 0; i < stage->taskChapterPartCounts.size(); ++i) {
        sum += stage->taskChapterPartCounts[i];
        if (sum != currentTaskIndex) {
            continue;
        }
        RewardSO* reward = i < stage->rewards.size() ? stage->rewards[i] : nullptr;
        const engine::Ref<StageMilestoneHandler> milestones = stageMilestoneHandler;
        const int part = static_cast<int>(i);
        engine::Tween::DelayedCall(kPrizeDelaySeconds, [milestones, part, reward] {
            if (StageMilestoneHandler* handler = milestones.Get()) {
                handler->GetPrize(part, reward);
            }
        }).SetLink(*this);
        return;
    }
}

void StageSystem::CheckNextStage() {
    const Stage* stage = RunningStage();
    if (!stage || currentTaskIndex != stage->taskCount) {
        return;
    }
    const engine::Ref<StageSystem> self(this);
    engine::Tween::DelayedCall(kNextStageDelaySeconds, [self] {
        if (StageSystem* system = self.Get()) {
            system->NextStage();
        }
    }).SetLink(*this);
}

void StageSystem::NextStage() {
    // Widened first: a saved index may be the largest int.
    if (static_cast<std::size_t>(currentStageIndex) + 1 >= stages.size()) {
        return;
    }
    // UpdateStageUI and SetValue read the running stage, so the index moves first. SetValue then
    // sees the old task index and draws the return to zero in reverse.
    currentStageIndex += 1;
    UpdateStageUI();
    SetValue(0);
    MultiMiniTaskSystem* tasks = MultiMiniTaskSystem::Instance();
    tasks->InitChapter(currentStageIndex);
    tasks->InitMiniTaskUIs();
}

void StageSystem::SetStage(int targetStage) {
    if (targetStage < 0 || static_cast<std::size_t>(targetStage) >= stages.size()) {
        return;
    }
    currentStageIndex = targetStage;
    UpdateStageUI();
}

void StageSystem::SetValue(int targetTask) {
    const Stage* stage = RunningStage();
    if (!stage || targetTask > stage->taskCount) {
        return;
    }
    // Drawn before the new index is stored, because the direction comes from comparing the target
    // with the old position.
    DrawProgress(CalculateIndices(stage->taskChapterPartCounts, targetTask), targetTask < currentTaskIndex);
    currentTaskIndex = targetTask;
    CheckNextStage();
}
