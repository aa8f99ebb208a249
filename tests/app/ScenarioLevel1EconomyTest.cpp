#include "economy/panel/PanelUI.h"
#include "economy/panel/WarnIcon.h"
#include "economy/rewards/IncomeRV.h"
#include "economy/rewards/PurchaseSystem.h"
#include "economy/stars/SideUpgradeSystem.h"
#include "economy/stars/StarSystem.h"
#include "economy/stations/Workstation.h"
#include "economy/tasks/MiniTask.h"
#include "economy/tasks/MiniTaskSO.h"
#include "economy/tasks/MultiMiniTaskSystem.h"
#include "economy/tasks/MultiMiniTaskUI.h"
#include "economy/tasks/StageSystem.h"
#include "economy/vault/ProgressBarVault.h"
#include "economy/vault/Vault.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "framework/data/SaveData.h"
#include "tests/app/LevelTestSupport.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using leveltest::At;
using leveltest::LevelWorld;
using leveltest::Object;
using leveltest::ScreenPointOfElement;
using leveltest::StepUntil;
using leveltest::Tap;
using testsupport::TestWorld;

void BuyLevelsUntilStars(Workstation& station, int stars) {
    while (station.star() < stars && station.currentLevel() < station.MaxLevel()) {
        station.AddLevel(true);
    }
}

// Claims the slot's task as its claim button would, whether it is finished or not, until a task
// with that key fills the slot.
MiniTask* OfferTask(TestWorld& tw, const std::string& taskName) {
    MultiMiniTaskSystem& tasks = *MultiMiniTaskSystem::Instance();
    for (int claims = 0; claims < 40; ++claims) {
        MiniTask* current = tasks.activeMiniTasks.empty() ? nullptr : tasks.activeMiniTasks.front();
        if (!current) {
            tw.StepSeconds(1.5);
            continue;
        }
        if (current->miniTaskSO->taskName == taskName) {
            return current;
        }
        tasks.Claim(*current);
        tw.Step();
    }
    ADD_FAILURE() << "no task " << taskName << " was offered";
    return nullptr;
}

class ScenarioLevel1Economy : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tw.LoadScene("Level1"));
        tw.StepSeconds(1.5);
    }
    void TearDown() override { EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U); }

    engine::LogCapture log;
    TestWorld tw = LevelWorld();
};

// The apron's vault shows its fill over the building, in the frame of its capacity.
TEST_F(ScenarioLevel1Economy, TheVaultBarFillsWithEachPaymentAndEmptiesWhenCollected) {
    auto& vault = At<Vault>(tw, "Apron/Vault");
    const auto& bar = At<ProgressBarVault>(tw, "Apron/Vault/Bar");
    EXPECT_TRUE(Object(tw, "Apron/Vault/Bar/Frames/Frame2").activeSelf());
    EXPECT_FALSE(Object(tw, "Apron/Vault/Bar/Frames/Frame3").activeSelf());

    vault.Increase(10.0F);
    tw.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(bar.slider->value(), 0.5F);
    vault.IncreaseMaxCount(1);
    tw.StepSeconds(0.3);
    EXPECT_TRUE(Object(tw, "Apron/Vault/Bar/Frames/Frame3").activeSelf()) << "a larger vault, a new frame";
    EXPECT_NEAR(bar.slider->value(), 1.0F / 3.0F, 1e-4);
    vault.Increase(10.0F);
    vault.Increase(10.0F);
    tw.StepSeconds(0.3);
    vault.Collect();
    tw.Step();
    EXPECT_FLOAT_EQ(bar.slider->value(), 0.0F);
}

// The sign over a station lights while a level is affordable; the Upgrades button's dot while a side
// upgrade is.
TEST_F(ScenarioLevel1Economy, WarningIconsLightWhileSomethingIsAffordable) {
    const auto& apron = At<Workstation>(tw, "Apron");
    const auto& apronSign = At<engine::CanvasGroup>(tw, "ApronSign");
    const auto& upgradesDot = At<engine::CanvasGroup>(tw, "Hud/UpgradesButton/Warn");
    SaveData::SetMoney(0.0F);
    tw.Step();
    EXPECT_EQ(apronSign.alpha, 0.0F);
    EXPECT_EQ(upgradesDot.alpha, 0.0F);
    SaveData::SetMoney(apron.currentCost());
    tw.Step();
    EXPECT_EQ(apronSign.alpha, 1.0F);
    SaveData::SetMoney(SideUpgradeSystem::Instance()->sideUpgrades.front().upgradePrice);
    tw.Step();
    EXPECT_EQ(upgradesDot.alpha, 1.0F);
}

// Stars beyond the stands still change the apron: each one switches on its equipment.
TEST_F(ScenarioLevel1Economy, TheApronsLaterStarsSwitchOnItsEquipment) {
    auto& apron = At<Workstation>(tw, "Apron");
    BuyLevelsUntilStars(apron, 2);
    tw.Step();
    EXPECT_FALSE(Object(tw, "StationExtras/FuelTrucks").activeSelf());
    BuyLevelsUntilStars(apron, 3);
    tw.Step();
    EXPECT_TRUE(Object(tw, "StationExtras/FuelTrucks").activeSelf());
    EXPECT_FALSE(Object(tw, "StationExtras/Floodlights").activeSelf());
}

// A level goal offered after its levels were bought is done at once, so a maxed station never leaves
// its task open for good; its jump button opens the station's panel.
TEST_F(ScenarioLevel1Economy, AnApronLevelTaskCountsLevelsBoughtBeforeAndJumpsToTheApron) {
    auto& apron = At<Workstation>(tw, "Apron");
    while (apron.currentLevel() < apron.MaxLevel()) {
        apron.AddLevel(true);
    }
    MiniTask* task = OfferTask(tw, "UpgradeApron");
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->miniTaskSO->currentCount, task->miniTaskSO->count) << "done when offered";

    Tap(tw, ScreenPointOfElement(tw, "Hud/TaskRow0/TaskFace/FocusButton"));
    tw.StepSeconds(0.5);
    EXPECT_TRUE(apron.currentPanel->isActive) << "the jump button opened the apron's panel";
    ASSERT_TRUE(StepUntil(
        tw, [] { return MultiMiniTaskSystem::Instance()->miniTaskUIs.front()->claimGroup->alpha >= 0.99F; },
        3.0));
}

// The first side upgrade, bought through its menu, puts a second marshaller on the apron; its task
// completes and its row disappears while the others close up.
TEST_F(ScenarioLevel1Economy, TheFirstSideUpgradeHiresASecondMarshallerThroughTheMenu) {
    const float price = SideUpgradeSystem::Instance()->sideUpgrades.front().upgradePrice;
    SaveData::SetMoney(price);
    ASSERT_FALSE(Object(tw, "ApronCrew/Marshaller2").activeSelf());
    Tap(tw, ScreenPointOfElement(tw, "Hud/UpgradesButton"));
    tw.StepSeconds(0.3);
    ASSERT_TRUE(Object(tw, "UpgradeMenu").activeInHierarchy());
    engine::SceneObject& rows = Object(tw, "UpgradeMenu/Window/Rows");
    engine::SceneObject& first = rows.transform().GetChild(1)->Owner();
    engine::SceneObject& second = rows.transform().GetChild(2)->Owner();
    const auto centre = [](engine::SceneObject& row) {
        return row.GetComponent<engine::RectTransform>()->WorldRect().center();
    };
    const glm::vec2 firstPlace = centre(first);
    EXPECT_GT(std::abs(centre(second).y - firstPlace.y), 100.0F) << "rows are stacked, not piled";

    Tap(tw,
        first.transform().Find("Buy")->Owner().GetComponent<engine::RectTransform>()->WorldRect().center());
    tw.StepSeconds(0.5);
    EXPECT_TRUE(SideUpgradeSystem::Instance()->IsPurchased(0));
    EXPECT_TRUE(Object(tw, "ApronCrew/Marshaller2").activeSelf()) << "the crew grew";
    EXPECT_FALSE(first.activeSelf());
    tw.Step();
    EXPECT_NEAR(centre(second).y, firstPlace.y, 1.0F) << "the rows closed up";
    EXPECT_FLOAT_EQ(SaveData::Money(), 0.0F);
}

// The expansions are bought in order through one button at a time; each builds its building, and a
// restart rebuilds what was bought without offering it again.
TEST(ScenarioLevel1Expansions, EachExpansionBuildsItsBuildingAndOffersTheNextOneAlsoAfterARestart) {
    const testsupport::TempDir saves;
    {
        engine::LogCapture log;
        TestWorld tw = LevelWorld(saves.path());
        ASSERT_TRUE(tw.LoadScene("Level1"));
        tw.StepSeconds(1.0);
        EXPECT_FALSE(Object(tw, "Scenery/FuelFarm").activeSelf());
        EXPECT_FALSE(Object(tw, "Hud/Build1").activeSelf());
        SaveData::SetMoney(static_cast<float>(PurchaseSystem::Instance()->purchasables.front().price));
        Tap(tw, ScreenPointOfElement(tw, "Hud/Build0"));
        tw.StepSeconds(1.0);
        EXPECT_EQ(PurchaseSystem::Instance()->currentPurchaseIndex, 1);
        EXPECT_TRUE(Object(tw, "Scenery/FuelFarm").activeSelf());
        EXPECT_FALSE(Object(tw, "Expansions/FuelFarm").activeSelf()) << "the plot gave way";
        EXPECT_FALSE(Object(tw, "Hud/Build0").activeSelf());
        EXPECT_TRUE(Object(tw, "Hud/Build1").activeSelf());
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
    }
    TestWorld tw = LevelWorld(saves.path());
    ASSERT_TRUE(tw.LoadScene("Level1"));
    tw.Step();
    EXPECT_TRUE(Object(tw, "Scenery/FuelFarm").activeSelf());
    EXPECT_FALSE(Object(tw, "Hud/Build0").activeSelf());
    EXPECT_TRUE(Object(tw, "Hud/Build1").activeSelf());
    EXPECT_FALSE(Object(tw, "Scenery/Cargo").activeSelf());
}

// The boost button doubles the stations' pay for its five minutes.
TEST_F(ScenarioLevel1Economy, TheBoostButtonDoublesThePay) {
    const auto& apron = At<Workstation>(tw, "Apron");
    const float profit = apron.currentProfit();
    Tap(tw, ScreenPointOfElement(tw, "Hud/BoostButton"));
    EXPECT_TRUE(At<IncomeRV>(tw, "Hud/BoostButton").isRunning);
    // Both are rounded up from the same product.
    EXPECT_GE(apron.currentProfit(), profit * 2.0F - 1.0F);
    EXPECT_LE(apron.currentProfit(), profit * 2.0F);
}

// Two claimed tasks finish the first part of the stage: its milestone shows done and pays its prize.
TEST_F(ScenarioLevel1Economy, TheFirstTwoTasksFinishTheStagesFirstPartAndPayItsPrize) {
    MultiMiniTaskSystem& tasks = *MultiMiniTaskSystem::Instance();
    SaveData::SetMoney(0.0F);
    for (int k = 0; k < 2; ++k) {
        ASSERT_FALSE(tasks.activeMiniTasks.empty());
        tasks.Claim(*tasks.activeMiniTasks.front());
        tw.Step();
    }
    tw.StepSeconds(3.0);
    EXPECT_EQ(StageSystem::Instance()->currentTaskIndex, 2);
    EXPECT_TRUE(Object(tw, "Hud/StageBar/Milestone0/Done").activeSelf());
    EXPECT_FALSE(Object(tw, "Hud/StageBar/Milestone1/Done").activeSelf());
    EXPECT_GT(SaveData::Money(), 0.0F) << "task rewards and the prize landed";
}

// The last star threshold opens the completion panel; its close button closes it.
TEST_F(ScenarioLevel1Economy, TheLastStarOpensTheCompletionPanel) {
    StarSystem& stars = *StarSystem::Instance();
    EXPECT_FALSE(Object(tw, "CompletePanel").activeSelf());
    stars.AddStar(stars.levelStarCounts.back() - 1);
    tw.Step();
    EXPECT_FALSE(Object(tw, "CompletePanel").activeSelf());
    stars.AddStar(1);
    tw.Step();
    ASSERT_TRUE(Object(tw, "CompletePanel").activeSelf());
    EXPECT_TRUE(At<engine::Canvas>(tw, "CompletePanel").enabled());
    Tap(tw, ScreenPointOfElement(tw, "CompletePanel/Window/Close"));
    EXPECT_FALSE(Object(tw, "CompletePanel").activeSelf());
}

} // namespace
