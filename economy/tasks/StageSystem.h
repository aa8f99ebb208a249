#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/Record.h"
#include "framework/events/SingletonComponent.h"

#include <utility>
#include <vector>

class RewardSO;
class StageMilestoneHandler;
class StageSliderHandler;

namespace engine {
class Text;
}

// One stage: its parts (tasks per part, a prize at the end of each) and the claims that complete it.
struct Stage : engine::Record {
    std::vector<int> taskChapterPartCounts = std::vector<int>(3, 0);
    std::vector<RewardSO*> rewards = std::vector<RewardSO*>(3, nullptr);
    int taskCount = 0;
};

// Where a task index falls inside a stage.
struct StageIndices {
    int part = 0;
    int inPart = 0;
    friend bool operator==(const StageIndices&, const StageIndices&) = default;
};

// The long-term frame around mini tasks: every claimed task moves the running stage one step; finishing
// a part pays its prize, finishing the stage starts the next stage and its task chapter.
class StageSystem : public VelmoraGame::Singleton::SingletonComponent<StageSystem> {
public:
    engine::Ref<engine::Text> stageTMP;
    engine::Ref<StageSliderHandler> stageSliderHandler;
    engine::Ref<StageMilestoneHandler> stageMilestoneHandler;
    int currentStageIndex = 0;
    int currentTaskIndex = 0;
    std::vector<Stage> stages;

    static constexpr float kPrizeDelaySeconds = 0.1F;
    static constexpr float kNextStageDelaySeconds = 1.0F;

    static StageIndices CalculateIndices(const std::vector<int>& taskChapterPartCounts, int taskIndex);

    void UpdateStageUI();
    void UpdateTaskProgress(int taskIndex);
    void AddValue();
    void CheckReward();
    void CheckNextStage();
    void NextStage();
    void SetStage(int targetStage);
    void SetValue(int targetTask);

protected:
    void Start() override;

private:
    const Stage* RunningStage() const;
    void DrawProgress(StageIndices indices, bool reverse);
};
