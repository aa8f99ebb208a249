#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Record.h"

#include <string>
#include <vector>

class MiniTaskSO;
class Workstation;

struct FormulaRange : engine::Record {
    int MinLevel = 0;
    int MaxLevel = 0;
    float mult = 1.0F;
};

// Task rewards grow with the airport: every station level inside a range multiplies the base reward by
// that range's factor.
class MiniTaskRewardFormula : public engine::Component {
public:
    std::vector<FormulaRange> formulaRanges;
    std::vector<engine::Ref<Workstation>> workstations;
    // Kept for authored data; the reward never evaluates it.
    std::string equation = "x+y*10";

    float CalculateReward(const MiniTaskSO& task) const;
    // The factor for a summed station level.
    float Multiplier(int totalLevel) const;
    int TotalLevel() const;
};
