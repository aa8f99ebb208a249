#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class RewardSO;
class StageMilestoneUI;

// The milestone icons of the running stage: one prize per part, paid when the part is complete.
class StageMilestoneHandler : public engine::Component {
public:
    std::vector<engine::Ref<StageMilestoneUI>> stageMilestoneUIs;

    static constexpr float kSettleSeconds = 0.1F;

    engine::Routine UpdateMilestones(int stagePartIndex, int taskCurrent, std::vector<int> taskUpperBounds);
    void UpdateRewardVisuals(const std::vector<RewardSO*>& rewards);
    void GetPrize(int index, RewardSO* reward);
    void UpdateVisual(int stagePartIndex, int taskCurrent, const std::vector<int>& taskUpperBounds);
};
