/*
 * Checks how a mini task's reward grows with the summed levels of the listed workstations. The
 * formula multiplies the task's base reward by each range's factor, raised to the number of levels
 * gained inside that range. One test runs a table of ranges, levels and bases, with a new world
 * for each row; the other destroys a station to show that it drops out of the sum.
 */
#include "economy/tasks/MiniTaskRewardFormula.h"
#include "economy/stations/Workstation.h"
#include "tests/economy/tasks/TaskTestSupport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using testsupport::TestWorld;

FormulaRange Range(int minLevel, int maxLevel, float mult) {
    FormulaRange range;
    range.MinLevel = minLevel;
    range.MaxLevel = maxLevel;
    range.mult = mult;
    return range;
}

// The name is used as the trace text, so a failure tells which row it came from.
struct RewardCase {
    const char* name;
    std::vector<FormulaRange> ranges;
    std::vector<int> stationLevels;
    int baseReward;
    float expected;
};

TEST(MiniTaskRewardFormula, RewardGrowsPerStationLevelInsideEachRange) {
    const std::vector<FormulaRange> twoRanges = {Range(1, 10, 1.1F), Range(11, 30, 1.2F)};
    // Levels 8 and 7 sum to 15, giving 100 x 1.1^9 x 1.2^4 = 488.944. The power is the level minus
    // the range's first level, so 11 adds 1.2^0 = 1 and pays the same as 10. A level of 40 is cut
    // to 30, for a power of 19.
    const std::vector<RewardCase> cases = {
        {"levels 8 and 7 reach into the second range", twoRanges, {8, 7}, 100, 488.944F},
        {"a single first level leaves the base", twoRanges, {1}, 100, 100.0F},
        {"level 10 fills the first range only", twoRanges, {5, 5}, 100, 235.795F},
        {"level 11 starts the second range at power 0", twoRanges, {11}, 100, 235.795F},
        {"levels past the last range stop at its end", twoRanges, {40}, 100, 7533.17F},
        {"no stations count as level 0", twoRanges, {}, 100, 100.0F},
        {"no ranges pay the base", {}, {8, 7}, 250, 250.0F},
        {"a zero base stays zero", twoRanges, {8, 7}, 0, 0.0F},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        auto& formula = tasktest::MakeComponent<MiniTaskRewardFormula>(tw.world(), "Formula");
        formula.formulaRanges = c.ranges;
        for (std::size_t i = 0; i < c.stationLevels.size(); ++i) {
            formula.workstations.emplace_back(
                &tasktest::MakeStation(tw.world(), "Station" + std::to_string(i), c.stationLevels[i]));
        }
        MiniTaskSO& task = tasktest::AddTask(tw.world(), "task", "EarnMoney", 1, c.baseReward);
        // The tolerance scales with the expected value, and the small constant keeps it above 0
        // for the row that expects 0.
        EXPECT_NEAR(formula.CalculateReward(task), c.expected, c.expected * 1e-5F + 1e-4F);
    }
}

TEST(MiniTaskRewardFormula, ADestroyedStationNoLongerCounts) {
    TestWorld tw;
    auto& formula = tasktest::MakeComponent<MiniTaskRewardFormula>(tw.world(), "Formula");
    formula.formulaRanges = {Range(1, 10, 2.0F)};
    Workstation& kept = tasktest::MakeStation(tw.world(), "Kept", 3);
    Workstation& gone = tasktest::MakeStation(tw.world(), "Gone", 4);
    formula.workstations = {&kept, &gone};
    tw->Destroy(gone.sceneObject());
    // The list still holds both entries; only the destroyed station's contribution has to
    // disappear.
    tw.Step();
    MiniTaskSO& task = tasktest::AddTask(tw.world(), "task", "EarnMoney", 1, 1);
    // With the kept station alone the level is 3, so 1 x 2^(3 - 1) = 4. Counting the other would
    // make it 7 and pay 2^6 = 64.
    EXPECT_FLOAT_EQ(formula.CalculateReward(task), 4.0F);
}

} // namespace
