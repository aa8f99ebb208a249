#include "economy/tasks/MultiMiniTaskSystem.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/SaveData.h"
#include "tests/app/LevelTestSupport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using leveltest::At;
using leveltest::LevelWorld;
using leveltest::StepUntil;
using leveltest::Tap;
using testsupport::TestWorld;

constexpr const char* kRow = "Hud/TaskRow0";

float AlphaOf(TestWorld& tw, const std::string& path) {
    return At<engine::Graphic>(tw, std::string(kRow) + "/" + path).InheritedAlpha();
}

// The top bar's task row while the task runs shows its count, reward and focus arrow; once the task is
// done they fade out with the task face and the claim button stands alone in their place, so nothing
// is drawn over its label, and a tap on it pays the task's reward.
TEST(ScenarioLevel1TaskRow, ADoneTaskShowsOnlyItsClaimButtonWhichPaysTheReward) {
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    tw.StepSeconds(1.0);
    for (const char* shown : {"TaskFace/Count", "TaskFace/Reward", "TaskFace/FocusButton/Arrow"}) {
        EXPECT_GT(AlphaOf(tw, shown), 0.99F) << shown << " while the task runs";
    }
    EXPECT_LT(AlphaOf(tw, "ClaimFace/ClaimButton/Label"), 0.01F);

    MultiMiniTaskSystem::Instance()->IncreaseStep("EarnMoney", 100);
    // The claim face takes over a moment after the count fills.
    tw.StepSeconds(MultiMiniTaskSystem::kClaimFaceDelaySeconds + 0.5);
    for (const char* hidden : {"TaskFace/Count", "TaskFace/Reward", "TaskFace/FocusButton/Arrow"}) {
        EXPECT_LT(AlphaOf(tw, hidden), 0.01F) << hidden << " once the task is done";
    }
    EXPECT_GT(AlphaOf(tw, "ClaimFace/ClaimButton/Label"), 0.99F);

    const float before = SaveData::Money();
    Tap(tw, At<engine::RectTransform>(tw, std::string(kRow) + "/ClaimFace/ClaimButton/Label")
                .WorldRect()
                .center());
    EXPECT_TRUE(StepUntil(
        tw, [before] { return SaveData::Money() >= before + 50.0F; }, 5.0))
        << "the reward of 50 arrived";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

} // namespace
