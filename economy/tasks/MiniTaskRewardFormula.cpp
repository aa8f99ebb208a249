/*
 * Scales a task's base reward by a factor worked out from the summed level of the listed stations.
 */
#include "economy/tasks/MiniTaskRewardFormula.h"

#include "economy/stations/Workstation.h"
#include "economy/tasks/MiniTaskSO.h"

#include <algorithm>
#include <cmath>

float MiniTaskRewardFormula::CalculateReward(const MiniTaskSO& task) const {
    return Multiplier(TotalLevel()) * static_cast<float>(task.reward);
}

float MiniTaskRewardFormula::Multiplier(int totalLevel) const {
    float factor = 1.0F;
    for (const FormulaRange& range : formulaRanges) {
        // For a range of 10 to 20, level 15 gives 5 and level 25 stops at 10. Level 8 gives -2 and
        // is passed over, as a negative power would shrink the reward.
        const int levelsInRange = std::min(totalLevel, range.MaxLevel) - range.MinLevel;
        if (levelsInRange >= 0) {
            factor *= std::pow(range.mult, static_cast<float>(levelsInRange));
        }
    }
    return factor;
}

int MiniTaskRewardFormula::TotalLevel() const {
    int total = 0;
    for (const auto& ref : workstations) {
        if (const Workstation* station = ref.Get()) {
            total += station->currentLevel();
        }
    }
    return total;
}
